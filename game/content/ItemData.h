/*
 * Describes an item as one flat record in which unused fields keep their defaults, and keeps the
 * static catalogue of loaded items. Fields work in combination: type together with weapon_type
 * makes a weapon, the links to plant, construction and character data make an item buildable, and
 * item_prefab makes it droppable. Describe connects the fields to content keys, while the merge
 * search and the automatic actions both walk the actions list. Catalogue pointers are valid only
 * as long as the database they were loaded from.
 */
#pragma once
// Anything that can sit in an inventory slot: tools, seeds, food, materials, equipment.
#include <string>
#include <unordered_map>
#include <vector>

#include "game/content/BonusEffectData.h"
#include "game/content/CraftData.h"
#include "game/content/DurabilityType.h"
#include "game/content/EquipSide.h"
#include "game/content/EquipSlot.h"
#include "game/content/ItemType.h"
#include "game/content/MAction.h"
#include "game/content/SAction.h"
#include "game/content/WeaponType.h"

namespace tw {

class ConstructionData;
class PlantData;
class CharacterData;

class ItemData : public CraftData {
 public:
  // The weapon queries need Equipment here before they look at weapon_type.
  ItemType type = ItemType::Basic;
  // Content bounds start at 1, so a slot has room for at least one.
  int inventory_max = 20;

  // Decides the unit of durability below; with None, HasDurability is false whatever the number.
  DurabilityType durability_type = DurabilityType::None;
  float durability = 0.0f;  // game hours (UsageTime, Spoilage) or uses (UsageCount)

  EquipSlot equip_slot = EquipSlot::None;
  EquipSide equip_side = EquipSide::Default;
  int armor = 0;
  int bag_size = 0;
  std::vector<const BonusEffectData*> equip_bonus;

  WeaponType weapon_type = WeaponType::None;
  int damage = 0;
  float range = 1.0f;
  float attack_speed = 100.0f;
  int strike_per_attack = 0;
  float strike_interval = 0.0f;

  // The bounds of the five eat_ amounts reach below zero, so food may also take away.
  int eat_hp = 0;
  int eat_energy = 0;
  int eat_hunger = 0;
  int eat_thirst = 0;
  int eat_happiness = 0;
  std::vector<const BonusEffectData*> eat_bonus;
  float eat_bonus_duration = 0.0f;  // game hours

  // Order matters: the first matching merge action wins, and automatic actions run from front to
  // back. Null entries are skipped in both cases.
  std::vector<const SAction*> actions;

  // The content limit of 1e9 for both costs still fits a 32-bit int, but the sum of three such
  // prices would not.
  int buy_cost = 0;
  int sell_cost = 0;

  const ItemData* container_data = nullptr;
  // Setting this, construction_data or character_data is enough for CanBeBuilt; container_data
  // does not count.
  const PlantData* plant_data = nullptr;
  const ConstructionData* construction_data = nullptr;
  const CharacterData* character_data = nullptr;
  const GroupData* projectile_group = nullptr;

  // Without this template CanBeDropped is false; the two templates below have no part in that.
  engine::TemplateRef item_prefab;
  engine::TemplateRef equipped_prefab;
  engine::TemplateRef projectile_prefab;

  // The pointers are not owned. ContentLibrary::Reset clears both containers before it frees the
  // records.
  static inline std::vector<const ItemData*> item_data;
  // Can be smaller than item_data, since repeated and empty ids are left out.
  static inline std::unordered_map<std::string, const ItemData*> item_dict;

  // Every ItemData under the content folder, in path order; item_dict keeps the first of an id.
  static void Load(const std::string& items_folder);
  // From a given database rather than the game's content (tools, tests).
  static void Load(const engine::AssetDatabase& db, const std::string& items_folder);
  static void ClearCatalogue();
  // Null when no loaded item has the id.
  static const ItemData* Get(const std::string& item_id);
  static const std::vector<const ItemData*>& GetAll() { return item_data; }

  bool HasDurability() const;
  // A whole number from 0 to 100; 0 too when the item's full durability is 0.01 or less.
  int GetDurabilityPercent(float current_durability) const;
  bool IsWeapon() const;
  bool IsMeleeWeapon() const;
  bool IsRangedWeapon() const;
  bool CanBeDropped() const;
  bool CanBeBuilt() const;

  // The first merge action whose merge_target the other has; null when other is null.
  // Works for an item and for any world object that answers HasGroup(const GroupData*).
  template <class Other>
    requires requires(const Other& o, const GroupData* g) {
      { o.HasGroup(g) } -> std::convertible_to<bool>;
    }
  const MAction* FindMergeAction(const Other* other) const {
    if (other == nullptr) return nullptr;
    for (const SAction* action : actions) {
      // IsMerge has to be tested before the cast below, because static_cast does not check that
      // the action really is an MAction.
      if (action == nullptr || !action->IsMerge()) continue;
      const auto* merge = static_cast<const MAction*>(action);
      // With an item as other, a null merge_target never matches, since HasGroup(nullptr) is
      // false. If two merge actions fit, the earlier one is returned.
      if (other->HasGroup(merge->merge_target)) return merge;
    }
    return nullptr;
  }
  // Runs, in order, every automatic action that can run on this slot.
  void RunAutoActions(PlayerCharacter* player, ItemSlot* slot) const;

  template <class F>
  static void Describe(F& f) {
    // Adds the fields shared by all four kinds first, so id, groups and the recipe use the same
    // keys in an item as elsewhere.
    CraftData::Describe(f);
    // A new member needs its own entry in this chain to be tied to a content key. The pair in
    // braces gives the lowest and highest value.
    f.Field("type", &ItemData::type)
        .Field("inventory_max", &ItemData::inventory_max, {1, 9999})
        .Field("durability_type", &ItemData::durability_type)
        .Field("durability", &ItemData::durability, {0, 1e6})
        .Field("equip_slot", &ItemData::equip_slot)
        .Field("equip_side", &ItemData::equip_side)
        .Field("armor", &ItemData::armor, {0, 1e6})
        .Field("bag_size", &ItemData::bag_size, {0, 1000})
        .Field("equip_bonus", &ItemData::equip_bonus)
        .Field("weapon_type", &ItemData::weapon_type)
        .Field("damage", &ItemData::damage, {0, 1e6})
        .Field("range", &ItemData::range, {0, 1000})
        .Field("attack_speed", &ItemData::attack_speed, {0, 1e4})
        .Field("strike_per_attack", &ItemData::strike_per_attack, {0, 100})
        .Field("strike_interval", &ItemData::strike_interval, {0, 60})
        .Field("eat_hp", &ItemData::eat_hp, {-1e6, 1e6})
        .Field("eat_energy", &ItemData::eat_energy, {-1e6, 1e6})
        .Field("eat_hunger", &ItemData::eat_hunger, {-1e6, 1e6})
        .Field("eat_thirst", &ItemData::eat_thirst, {-1e6, 1e6})
        .Field("eat_happiness", &ItemData::eat_happiness, {-1e6, 1e6})
        .Field("eat_bonus", &ItemData::eat_bonus)
        .Field("eat_bonus_duration", &ItemData::eat_bonus_duration, {0, 1e6})
        .Field("actions", &ItemData::actions)
        .Field("buy_cost", &ItemData::buy_cost, {0, 1e9})
        .Field("sell_cost", &ItemData::sell_cost, {0, 1e9})
        .Field("container_data", &ItemData::container_data)
        .Field("plant_data", &ItemData::plant_data)
        .Field("construction_data", &ItemData::construction_data)
        .Field("character_data", &ItemData::character_data)
        .Field("projectile_group", &ItemData::projectile_group)
        .Field("item_prefab", &ItemData::item_prefab)
        .Field("equipped_prefab", &ItemData::equipped_prefab)
        .Field("projectile_prefab", &ItemData::projectile_prefab);
  }
};

}  // namespace tw
