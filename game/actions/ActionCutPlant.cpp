#include "game/actions/ActionCutPlant.h"

#include "game/actions/FarmingAccess.h"
#include "game/world/Plant.h"
#include "game/world/Selectable.h"

namespace tw {

TW_REGISTER_ASSET(ActionCutPlant)

bool ActionCutPlant::CanDoAction(PlayerCharacter*, Selectable* select) const {
  return select && select->GetComponent<Plant>();
}

// Destructibles have not landed, so the cut plays no death sound and leaves no loot yet.
void ActionCutPlant::DoAction(PlayerCharacter* character, Selectable* select) const {
  Plant* target = select ? select->GetComponent<Plant>() : nullptr;
  if (!character || !target || character->IsDoingAction()) return;
  character->TriggerAnim(farming::AnimName(character, &PlayerCharacterAnim::take_anim), target->GetPosition());
  engine::Ref<Plant> plant(target);
  character->TriggerAction(kDuration, [plant] {
    if (Plant* p = plant.Get()) p->GrowPlant(0);
  });
}

}  // namespace tw
