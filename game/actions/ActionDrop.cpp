/*
 * Passes the cell's inventory and index on to the character's DropItem; without an item component
 * or a cell nothing happens.
 */
#include "game/actions/ActionDrop.h"

#include "game/actions/SlotAccess.h"

namespace tw {

TW_REGISTER_ASSET(ActionDrop)

void ActionDrop::DoAction(PlayerCharacter* character, ItemSlot* slot) const {
  if (PlayerCharacterInventory* items = slot_access::Items(character); items && slot)
    items->DropItem(slot_access::Inventory(slot), slot->index);
}

}  // namespace tw
