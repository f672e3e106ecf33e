/*
 * Holds the one process-wide set of hooks, made on first use.
 */
#include "game/player/PlayerCharacterHooks.h"

namespace tw {

PlayerCharacterHooks& PlayerCharacterHooks::Get() {
  static PlayerCharacterHooks hooks;
  return hooks;
}

}  // namespace tw
