/*
 * Swaps one unit of the cell's item for one cut_item at once, with no animation or delay.
 */
#include "game/actions/ActionCut.h"

#include "game/actions/SlotAccess.h"

namespace tw {

TW_REGISTER_ASSET(ActionCut)

void ActionCut::DoAction(PlayerCharacter* character, ItemSlot* slot, ItemSlot* /*slot_other*/) const {
  InventoryData* inventory = slot_access::Inventory(slot);
  const InventoryItemData* stack = slot_access::Stack(slot);
  PlayerCharacterInventory* receiver = slot_access::Items(character);
  // Everything is checked before the removal, so a character without an inventory loses nothing.
  if (!inventory || !stack || stack->quantity < 1 || !receiver) return;
  inventory->RemoveItemAt(slot->index, 1);
  if (cut_item) receiver->GainItem(cut_item, 1);
}

}  // namespace tw
