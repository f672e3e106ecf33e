/*
 * Holds one hook table for the process, built on first call.
 */
#include "game/world/WorldHooks.h"

namespace tw {

WorldHooks& WorldHooks::Get() {
  static WorldHooks hooks;
  return hooks;
}

}  // namespace tw
