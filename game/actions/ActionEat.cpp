/*
 * Offers eating for consumable items only and leaves the eating itself to the character's EatItem.
 */
#include "game/actions/ActionEat.h"

#include "game/actions/SlotAccess.h"
#include "game/content/ItemData.h"

namespace tw {

TW_REGISTER_ASSET(ActionEat)

bool ActionEat::CanDoAction(PlayerCharacter*, ItemSlot* slot) const {
  const ItemData* item = slot_access::Item(slot);
  // An empty cell has no item, so it fails here too.
  return item && item->type == ItemType::Consumable;
}

void ActionEat::DoAction(PlayerCharacter* character, ItemSlot* slot) const {
  if (PlayerCharacterInventory* items = slot_access::Items(character))
    items->EatItem(slot_access::Inventory(slot), slot->index);
}

}  // namespace tw
