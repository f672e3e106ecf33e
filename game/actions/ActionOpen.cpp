#include "game/actions/ActionOpen.h"

#include "game/actions/SlotAccess.h"

namespace tw {

TW_REGISTER_ASSET(ActionOpen)

void ActionOpen::DoAction(PlayerCharacter* character, ItemSlot* slot) const {
  InventoryData* inventory = slot_access::Inventory(slot);
  const InventoryItemData* stack = slot_access::Stack(slot);
  PlayerCharacterInventory* receiver = slot_access::Items(character);
  // Nothing is found in a cell that holds nothing to open.
  if (!stack || stack->quantity < 1 || !receiver) return;
  inventory->RemoveItemAt(slot->index, 1);
  for (const ItemData* item : items)
    if (item) receiver->GainItem(item, 1);
}

}  // namespace tw
