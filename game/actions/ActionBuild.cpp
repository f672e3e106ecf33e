#include "game/actions/ActionBuild.h"

#include "game/actions/SlotAccess.h"
#include "game/content/ItemData.h"

namespace tw {

TW_REGISTER_ASSET(ActionBuild)

// The inventory's own placement spends the unit only once something stands in the world, and
// gives a construction the unit's remaining durability.
void ActionBuild::DoAction(PlayerCharacter* character, ItemSlot* slot) const {
  const ItemData* item = slot_access::Item(slot);
  PlayerCharacterInventory* items = slot_access::Items(character);
  if (!item || !items || !(item->construction_data || item->character_data)) return;
  items->BuildItem(slot_access::Inventory(slot), slot->index);
}

}  // namespace tw
