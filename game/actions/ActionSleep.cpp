#include "game/actions/ActionSleep.h"

#include "game/player/PlayerCharacter.h"
#include "game/world/Construction.h"
#include "game/world/Selectable.h"

namespace tw {

TW_REGISTER_ASSET(ActionSleep)

void ActionSleep::DoAction(PlayerCharacter* character, Selectable* select) const {
  if (character && select && select->GetComponent<Construction>()) character->Sleep(this);
}

}  // namespace tw
