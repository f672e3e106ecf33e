/*
 * Moves a slot's entire quantity onto a world pile of the same item. CanDoAction asks only that
 * the pile is below its maximum, not that the whole stack fits.
 */
#include "game/actions/ActionItemStack.h"

#include "game/actions/SlotAccess.h"
#include "game/world/ItemStack.h"
#include "game/world/Selectable.h"

namespace tw {

TW_REGISTER_ASSET(ActionItemStack)

namespace {

ItemStack* StackOf(Selectable* select) { return select ? select->GetComponent<ItemStack>() : nullptr; }

}  // namespace

bool ActionItemStack::CanDoAction(PlayerCharacter*, ItemSlot* slot, Selectable* select) const {
  const ItemStack* pile = StackOf(select);
  const ItemData* item = slot_access::Item(slot);
  // With item_max 10, a pile of 9 accepts a stack of 5 and ends at 14, while a pile of 10 is
  // refused.
  return pile && item && pile->item == item && pile->GetItemCount() < pile->item_max;
}

void ActionItemStack::DoAction(PlayerCharacter*, ItemSlot* slot, Selectable* select) const {
  ItemStack* pile = StackOf(select);
  InventoryData* inventory = slot_access::Inventory(slot);
  const InventoryItemData* stack = slot_access::Stack(slot);
  // Only the pile's own kind goes onto it, whoever calls.
  if (!pile || !stack || stack->GetItem() != pile->item || stack->quantity < 1) return;
  // Copied first, since removal can replace the record that stack points to.
  const int quantity = stack->quantity;
  inventory->RemoveItemAt(slot->index, quantity);
  pile->AddItem(quantity);
}

}  // namespace tw
