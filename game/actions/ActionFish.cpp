/*
 * Starts fishing at the selected provider if it holds something and a rod is worn. The catch
 * itself is left to the character's FishItem.
 */
#include "game/actions/ActionFish.h"

#include "engine/core/Ref.h"
#include "game/actions/FarmingAccess.h"
#include "game/world/ItemProvider.h"
#include "game/world/Selectable.h"

namespace tw {

TW_REGISTER_ASSET(ActionFish)

namespace {

ItemProvider* ProviderOf(Selectable* select) { return select ? select->GetComponent<ItemProvider>() : nullptr; }

}  // namespace

bool ActionFish::CanDoAction(PlayerCharacter* character, Selectable* select) const {
  const ItemProvider* spot = ProviderOf(select);
  return spot && spot->HasItem() && farming::EquippedSlotInGroup(character, fishing_rod) >= 0;
}

void ActionFish::DoAction(PlayerCharacter* character, Selectable* select) const {
  ItemProvider* spot = ProviderOf(select);
  if (!character || !spot) return;
  character->FaceTorward(spot->GetPosition());
  // Stock is tested again here because the action can be called without the check; at an empty
  // spot the character only turns to face it.
  if (spot->HasItem()) character->FishItem(engine::Ref<ItemProvider>(spot), 1);
}

}  // namespace tw
