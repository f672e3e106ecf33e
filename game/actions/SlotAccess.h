#pragma once
// The item actions' view of the cell they run on: its inventory record, its stack and the
// player's inventory component. Each is null when missing.
#include "game/inventory/InventoryData.h"
#include "game/inventory/InventoryItemData.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterInventory.h"
#include "game/ui/ItemSlot.h"

namespace tw::slot_access {

inline InventoryData* Inventory(const ItemSlot* slot) { return slot ? slot->GetInventory() : nullptr; }

inline InventoryItemData* Stack(const ItemSlot* slot) {
  InventoryData* inventory = Inventory(slot);
  return inventory ? inventory->GetItem(slot->index) : nullptr;
}

inline const ItemData* Item(const ItemSlot* slot) { return slot ? slot->GetItem() : nullptr; }

inline PlayerCharacterInventory* Items(const PlayerCharacter* character) {
  return character ? character->Inventory() : nullptr;
}

}  // namespace tw::slot_access
