/*
 * Turns one container into filled_item at the cost of one item from the selected provider. All
 * conditions are tested before the first change, so a refused fill leaves both the provider and
 * the cell as they were.
 */
#include "game/actions/ActionFillProvider.h"

#include "game/actions/SlotAccess.h"
#include "game/world/ItemProvider.h"
#include "game/world/Selectable.h"

namespace tw {

TW_REGISTER_ASSET(ActionFillProvider)

namespace {

ItemProvider* ProviderOf(Selectable* select) { return select ? select->GetComponent<ItemProvider>() : nullptr; }

}  // namespace

// Looks only at the provider's stock; the group and the container are tested in DoAction.
bool ActionFillProvider::CanDoAction(PlayerCharacter*, ItemSlot*, Selectable* select) const {
  const ItemProvider* provider = ProviderOf(select);
  return provider && provider->HasItem();
}

void ActionFillProvider::DoAction(PlayerCharacter* character, ItemSlot* slot, Selectable* select) const {
  ItemProvider* provider = ProviderOf(select);
  InventoryData* inventory = slot_access::Inventory(slot);
  const InventoryItemData* stack = slot_access::Stack(slot);
  PlayerCharacterInventory* items = slot_access::Items(character);
  // An empty provider fills nothing.
  if (!provider || !provider->HasItem() || !select->HasGroup(merge_target) || !stack || stack->quantity < 1 || !items)
    return;
  // One for one: a provider holding 3 and a stack of 2 bottles end at 2 and 1.
  provider->RemoveItem();
  provider->PlayTakeSound();
  inventory->RemoveItemAt(slot->index, 1);
  if (filled_item) items->GainItem(inventory, filled_item, 1);
}

}  // namespace tw
