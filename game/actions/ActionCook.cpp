#include "game/actions/ActionCook.h"

#include <string>

#include "engine/core/Ref.h"
#include "game/actions/FarmingAccess.h"
#include "game/actions/SlotAccess.h"
#include "game/core/PlayerData.h"
#include "game/world/Selectable.h"

namespace tw {

TW_REGISTER_ASSET(ActionCook)

// Only on a burning fire (the base rule), whoever asks.
bool ActionCook::CanDoAction(PlayerCharacter* character, ItemSlot* slot, Selectable* select) const {
  return MAction::CanDoAction(character, slot, select) && farming::Energy(character) >= energy;
}

void ActionCook::DoAction(PlayerCharacter* character, ItemSlot* slot, Selectable* select) const {
  const InventoryData* inventory = slot_access::Inventory(slot);
  const InventoryItemData* stack = slot_access::Stack(slot);
  const ItemData* raw = stack ? stack->GetItem() : nullptr;
  if (!character || !select || !raw || stack->quantity < 1) return;
  character->TriggerAnim(kAnimation, select->GetPosition());
  // The cell may change while the food cooks: the unit is taken from the same place only if it
  // still holds the same food.
  const std::string inventory_uid = inventory->uid;
  const int index = slot->index;
  engine::Ref<Selectable> fire(select);
  const GroupData* burning = merge_target;
  const ItemData* cooked = cooked_item;
  const float cost = energy;
  character->TriggerProgressAction(duration, [character, inventory_uid, index, raw, fire, burning, cooked, cost] {
    PlayerData* pdata = PlayerData::Get();
    InventoryData* from = pdata ? pdata->inventories.get(inventory_uid) : nullptr;
    const InventoryItemData* food = from ? from->GetItem(index) : nullptr;
    if (!food || food->GetItem() != raw || food->quantity < 1) return;
    // A fire that went out (or was taken away) while the food was on it cooks nothing.
    const Selectable* pit = fire.Get();
    if (!pit || (burning && !pit->HasGroup(burning))) return;
    from->RemoveItemAt(index, 1);
    if (PlayerCharacterInventory* items = character->Inventory(); items && cooked) items->GainItem(cooked, 1);
    farming::SpendEnergy(character, cost);
  });
}

}  // namespace tw
