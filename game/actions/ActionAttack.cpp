/*
 * Hands the object's Destructible to the character's Attack as a Ref; without a character, an
 * object or a Destructible, nothing happens.
 */
#include "game/actions/ActionAttack.h"

#include "game/player/PlayerCharacter.h"
#include "game/world/Destructible.h"
#include "game/world/Selectable.h"

namespace tw {

TW_REGISTER_ASSET(ActionAttack)

void ActionAttack::DoAction(PlayerCharacter* character, Selectable* select) const {
  Destructible* target = select ? select->GetDestructible() : nullptr;
  if (character && target) character->Attack(engine::Ref<Destructible>(target));
}

}  // namespace tw
