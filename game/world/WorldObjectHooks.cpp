/*
 * Builds the shared table on first use, whichever caller comes first.
 */
#include "game/world/WorldObjectHooks.h"

namespace tw {

WorldObjectHooks& WorldObjectHooks::Get() {
  static WorldObjectHooks hooks;
  return hooks;
}

}  // namespace tw
