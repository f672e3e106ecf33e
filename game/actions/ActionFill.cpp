/*
 * Exchanges one unit of the cell's item for filled_item at once when the selected object belongs
 * to merge_target.
 */
#include "game/actions/ActionFill.h"

#include "game/actions/SlotAccess.h"
#include "game/world/Selectable.h"

namespace tw {

TW_REGISTER_ASSET(ActionFill)

void ActionFill::DoAction(PlayerCharacter* character, ItemSlot* slot, Selectable* select) const {
  InventoryData* inventory = slot_access::Inventory(slot);
  const InventoryItemData* stack = slot_access::Stack(slot);
  PlayerCharacterInventory* items = slot_access::Items(character);
  if (!select || !select->HasGroup(merge_target) || !stack || stack->quantity < 1 || !items) return;
  // Removed first, so a last bottle has left its cell before the filled one is added.
  inventory->RemoveItemAt(slot->index, 1);
  if (filled_item) items->GainItem(inventory, filled_item, 1);
}

}  // namespace tw
