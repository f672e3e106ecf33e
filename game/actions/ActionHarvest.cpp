/*
 * Picking runs in two steps: DoAction starts the animation at once and hands TriggerAction a
 * callback, which spends the energy and harvests the plant. DoAction does not recheck fruit or
 * energy, so CanDoAction is the gate for both.
 */
#include "game/actions/ActionHarvest.h"

#include "game/actions/FarmingAccess.h"
#include "game/world/Plant.h"
#include "game/world/Selectable.h"

namespace tw {

TW_REGISTER_ASSET(ActionHarvest)

bool ActionHarvest::CanDoAction(PlayerCharacter* character, Selectable* select) const {
  const Plant* plant = select ? select->GetComponent<Plant>() : nullptr;
  return plant && plant->HasFruit() && farming::Energy(character) >= energy;
}

void ActionHarvest::DoAction(PlayerCharacter* character, Selectable* select) const {
  Plant* target = select ? select->GetComponent<Plant>() : nullptr;
  if (!character || !target || character->IsDoingAction()) return;
  character->TriggerAnim(farming::AnimName(character, &PlayerCharacterAnim::take_anim), target->GetPosition());
  // The plant may be gone by the time the callback runs, so it holds a Ref and tests Get() before
  // harvesting.
  engine::Ref<Plant> plant(target);
  const float cost = energy;
  // The energy goes even when the fruit finds no room and stays on the plant.
  character->TriggerAction(kDuration, [character, plant, cost] {
    farming::SpendEnergy(character, cost);
    if (Plant* p = plant.Get()) p->Harvest(character);
  });
}

}  // namespace tw
