#pragma once
// One unit of the item in a cell, remembered when a placement starts and spent when it ends. The
// cell is kept as its inventory's key and position, so nothing is held that a later frame could
// leave dangling; when the stack has moved meanwhile, one unit of the item is spent from wherever
// the player holds it.
#include <string>

#include "game/actions/SlotAccess.h"
#include "game/content/ItemData.h"
#include "game/inventory/InventoryType.h"

namespace tw {

class SlotUnit {
 public:
  SlotUnit(const ItemSlot* slot, const ItemData* slot_item) : item(slot_item), index(slot ? slot->index : -1) {
    if (const InventoryData* inventory = slot_access::Inventory(slot)) {
      type = inventory->type;
      uid = inventory->uid;
    }
  }

  // Removes the unit; false when the player holds none of the item any more. durability is the
  // removed unit's remaining durability (the item's full durability when it was not found in
  // its cell).
  bool Take(PlayerCharacter* character, float& durability) const {
    durability = item ? item->durability : 0.0f;
    InventoryData* inventory = !uid.empty() && InventoryData::Exists(uid) ? InventoryData::Get(type, uid) : nullptr;
    if (const InventoryItemData* stack = inventory ? inventory->GetItem(index) : nullptr;
        stack && item && stack->item_id == item->id && stack->quantity > 0) {
      durability = stack->durability;
      inventory->RemoveItemAt(index, 1);
      return true;
    }
    PlayerCharacterInventory* items = slot_access::Items(character);
    if (!items || !items->HasItem(item)) return false;
    items->RemoveItem(item, 1);
    return true;
  }

  const ItemData* item = nullptr;
  InventoryType type = InventoryType::None;
  std::string uid;
  int index = -1;
};

}  // namespace tw
