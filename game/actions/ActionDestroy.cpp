#include "game/actions/ActionDestroy.h"

#include "game/player/PlayerCharacter.h"
#include "game/world/Destructible.h"
#include "game/world/Selectable.h"

namespace tw {

TW_REGISTER_ASSET(ActionDestroy)

bool ActionDestroy::CanDoAction(PlayerCharacter*, Selectable* select) const {
  const Destructible* target = select ? select->GetDestructible() : nullptr;
  return target && !target->IsDead();
}

void ActionDestroy::DoAction(PlayerCharacter* character, Selectable* select) const {
  Destructible* target = select ? select->GetDestructible() : nullptr;
  if (!target) return;
  // The object's own routine: it dies on time even if the character walks off.
  target->KillIn(kDuration);
  if (!character) return;
  character->TriggerAnim(animation, target->GetPosition());
  character->TriggerAction(kDuration, nullptr);
}

}  // namespace tw
