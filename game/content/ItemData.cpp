/*
 * Fills the item catalogue from a database and answers questions about a single item from its
 * fields. The list and the id index are filled together by Load and emptied together, and they
 * point to records the database owns.
 */
#include "game/content/ItemData.h"

#include <algorithm>

#include "game/content/CharacterData.h"
#include "game/content/ConstructionData.h"
#include "game/content/ContentLibrary.h"
#include "game/content/PlantData.h"
#include "game/core/RoundHalfEven.h"

namespace tw {

TW_REGISTER_ASSET(ItemData)

void ItemData::Load(const std::string& items_folder) { Load(ContentLibrary::Get(), items_folder); }

void ItemData::Load(const engine::AssetDatabase& db, const std::string& items_folder) {
  ClearCatalogue();
  // The list takes every item found, including those with a repeated or empty id; Get cannot reach
  // these, since the index leaves them out.
  for (const ItemData* item : db.AllOf<ItemData>(items_folder)) item_data.push_back(item);
  // Two items under one id are a content error the checker reports; the first keeps the id.
  for (const ItemData* item : item_data)
    if (!item->id.empty()) item_dict.emplace(item->id, item);
}

void ItemData::ClearCatalogue() {
  item_data.clear();
  item_dict.clear();
}

const ItemData* ItemData::Get(const std::string& item_id) {
  auto it = item_dict.find(item_id);
  return it == item_dict.end() ? nullptr : it->second;
}

// A durability type with a value under 0.1 counts as not wearing out.
bool ItemData::HasDurability() const { return durability_type != DurabilityType::None && durability >= 0.1f; }

int ItemData::GetDurabilityPercent(float current_durability) const {
  // Avoids dividing by zero or nearly zero. Otherwise 30 left of 40 gives 75, and values outside
  // the range are clamped to 0 or 100.
  if (durability <= 0.01f) return 0;
  float ratio = std::clamp(current_durability / durability, 0.0f, 1.0f);
  return RoundToInt(100.0f * ratio);
}

// weapon_type alone is not enough: an item whose type is not Equipment is no weapon, whatever
// weapon_type says.
bool ItemData::IsWeapon() const { return type == ItemType::Equipment && weapon_type != WeaponType::None; }
bool ItemData::IsMeleeWeapon() const { return type == ItemType::Equipment && weapon_type == WeaponType::WeaponMelee; }
bool ItemData::IsRangedWeapon() const { return type == ItemType::Equipment && weapon_type == WeaponType::WeaponRanged; }
bool ItemData::CanBeDropped() const { return static_cast<bool>(item_prefab); }
bool ItemData::CanBeBuilt() const {
  return construction_data != nullptr || character_data != nullptr || plant_data != nullptr;
}

void ItemData::RunAutoActions(PlayerCharacter* player, ItemSlot* slot) const {
  // CanDoAction is asked just before each action runs, so it sees what earlier actions in the list
  // have changed.
  for (const SAction* action : actions)
    if (action && action->IsAuto() && action->CanDoAction(player, slot)) action->DoAction(player, slot);
}

}  // namespace tw
