/*
 * Moves the game on to the next day through TheGame; the character and the selected object play no
 * part.
 */
#include "game/actions/ActionSleepDay.h"

#include "game/core/TheGame.h"

namespace tw {

TW_REGISTER_ASSET(ActionSleepDay)

void ActionSleepDay::DoAction(PlayerCharacter*, Selectable*) const {
  if (TheGame* game = TheGame::Get()) game->TransitionToNextDay();
}

}  // namespace tw
