/*
 * Holds the one set of hooks, built on first use.
 */
#include "game/ui/UIHooks.h"

namespace tw {

UIHooks& UIHooks::Get() {
  static UIHooks hooks;
  return hooks;
}

}  // namespace tw
