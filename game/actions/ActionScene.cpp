/*
 * Hands the scene name and entry index to TheGame; without a game instance nothing happens.
 */
#include "game/actions/ActionScene.h"

#include "game/core/TheGame.h"

namespace tw {

TW_REGISTER_ASSET(ActionScene)

void ActionScene::DoAction(PlayerCharacter*, Selectable*) const {
  if (TheGame* game = TheGame::Get()) game->TransitionToScene(scene, entry_index);
}

}  // namespace tw
