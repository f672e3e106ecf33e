/*
 * Moves a whole stack from the cell into a furnace that holds nothing, and tells it what to make,
 * for how long and how many. A busy furnace refuses, so a second stack never joins the first.
 */
#include "game/actions/ActionFurnace.h"

#include "game/actions/SlotAccess.h"
#include "game/world/Furnace.h"
#include "game/world/Selectable.h"

namespace tw {

TW_REGISTER_ASSET(ActionFurnace)

namespace {

Furnace* FurnaceOf(Selectable* select) { return select ? select->GetComponent<Furnace>() : nullptr; }

}  // namespace

bool ActionFurnace::CanDoAction(PlayerCharacter*, ItemSlot* slot, Selectable* select) const {
  const Furnace* furnace = FurnaceOf(select);
  return furnace && !furnace->HasItem() && slot_access::Item(slot);
}

void ActionFurnace::DoAction(PlayerCharacter*, ItemSlot* slot, Selectable* select) const {
  Furnace* furnace = FurnaceOf(select);
  InventoryData* inventory = slot_access::Inventory(slot);
  const InventoryItemData* stack = slot_access::Stack(slot);
  const ItemData* ore = stack ? stack->GetItem() : nullptr;
  // An action that names nothing to make keeps the ore.
  if (!furnace || furnace->HasItem() || !ore || stack->quantity < 1 || !melt_item) return;
  // Read before the removal, which changes the stack. With 5 ore, the cell gives up 5 and the
  // furnace is told 5.
  const int quantity = stack->quantity;
  inventory->RemoveItemAt(slot->index, quantity);
  furnace->PutItem(ore, melt_item, duration, quantity);
}

}  // namespace tw
