/*
 * Feeds a Firepit one unit of the slot's item. The amount of fuel comes from the pit, not the
 * item, and nothing changes unless the inventory holds at least one.
 */
#include "game/actions/ActionAddFuel.h"

#include "game/actions/SlotAccess.h"
#include "game/content/ItemData.h"
#include "game/world/Firepit.h"
#include "game/world/Selectable.h"

namespace tw {

TW_REGISTER_ASSET(ActionAddFuel)

void ActionAddFuel::DoAction(PlayerCharacter*, ItemSlot* slot, Selectable* select) const {
  Firepit* fire = select ? select->GetComponent<Firepit>() : nullptr;
  InventoryData* inventory = slot_access::Inventory(slot);
  const ItemData* item = slot_access::Item(slot);
  if (!fire || !inventory || !item || !inventory->HasItem(item->id, 1)) return;
  fire->AddFuel(fire->wood_add_fuel);
  inventory->RemoveItemAt(slot->index, 1);
}

}  // namespace tw
