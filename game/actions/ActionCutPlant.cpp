/*
 * Resets a selected plant to its first growth stage and drops its loot. The action starts the take
 * animation and, once the timed action ends, a callback regrows the plant from 0, then plays the
 * sound and spawns the loot through the plant's Destructible. A character already busy with an
 * action is turned away.
 */
#include "game/actions/ActionCutPlant.h"

#include "game/actions/FarmingAccess.h"
#include "game/core/TheAudio.h"
#include "game/world/Destructible.h"
#include "game/world/Plant.h"
#include "game/world/Selectable.h"

namespace tw {

TW_REGISTER_ASSET(ActionCutPlant)

bool ActionCutPlant::CanDoAction(PlayerCharacter*, Selectable* select) const {
  return select && select->GetComponent<Plant>();
}

// The cut sounds like the plant's death and leaves its loot, but the plant lives on from stage 0.
void ActionCutPlant::DoAction(PlayerCharacter* character, Selectable* select) const {
  Plant* target = select ? select->GetComponent<Plant>() : nullptr;
  if (!character || !target || character->IsDoingAction()) return;
  character->TriggerAnim(farming::AnimName(character, &PlayerCharacterAnim::take_anim), target->GetPosition());
  engine::Ref<Plant> plant(target);
  character->TriggerAction(kDuration, [plant] {
    Plant* p = plant.Get();
    if (!p) return;
    Destructible* destruct = p->GetDestructible();
    // Done before the Destructible is checked, so a plant without one is still cut back, only
    // silently and without loot.
    p->GrowPlant(0);
    if (!destruct) return;
    if (TheAudio* audio = TheAudio::Get(); audio && destruct->death_sound)
      audio->PlaySFX(Destructible::kSoundChannel, destruct->death_sound.ptr, Destructible::kSoundVolume, true);
    destruct->SpawnLoots();
  });
}

}  // namespace tw
