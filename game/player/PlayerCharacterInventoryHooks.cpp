/*
 * Keeps one process-wide hook set, built on first use.
 */
#include "game/player/PlayerCharacterInventoryHooks.h"

namespace tw {

PlayerCharacterInventoryHooks& PlayerCharacterInventoryHooks::Get() {
  static PlayerCharacterInventoryHooks hooks;
  return hooks;
}

}  // namespace tw
