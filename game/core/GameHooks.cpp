/*
 * Holds the process-wide hook table, built on the first Get.
 */
#include "game/core/GameHooks.h"

namespace tw {

GameHooks& GameHooks::Get() {
  static GameHooks hooks;
  return hooks;
}

}  // namespace tw
