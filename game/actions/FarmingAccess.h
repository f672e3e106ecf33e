#pragma once
// What the farming actions share: the character's energy, its animation names and the
// equipped tool of a group.
#include <string>

#include "game/content/AttributeType.h"
#include "game/content/GroupData.h"
#include "game/content/ItemData.h"
#include "game/inventory/InventoryData.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterAnim.h"
#include "game/player/PlayerCharacterAttribute.h"

namespace tw::farming {

inline float Energy(const PlayerCharacter* character) {
  const PlayerCharacterAttribute* attributes = character ? character->Attributes() : nullptr;
  return attributes ? attributes->GetAttributeValue(AttributeType::Energy) : 0.0f;
}

inline void SpendEnergy(PlayerCharacter* character, float energy) {
  if (PlayerCharacterAttribute* attributes = character ? character->Attributes() : nullptr)
    attributes->AddAttribute(AttributeType::Energy, -energy);
}

// The name the character's animation settings give it, or "" without them.
inline std::string AnimName(const PlayerCharacter* character, std::string PlayerCharacterAnim::*name) {
  const PlayerCharacterAnim* anim = character ? character->Animation() : nullptr;
  return anim ? anim->*name : std::string();
}

// The equipment slot of the first equipped item of that group, or -1.
inline int EquippedSlotInGroup(PlayerCharacter* character, const GroupData* group) {
  InventoryData* equip = character ? character->GetEquipData() : nullptr;
  if (!equip || !group) return -1;
  for (const auto& [slot, stack] : equip->items) {
    const ItemData* item = stack.GetItem();
    if (item && stack.quantity > 0 && item->HasGroup(group)) return slot;
  }
  return -1;
}

}  // namespace tw::farming
