/*
 * Keeps one set of slots per process, created on first use.
 */
#include "game/controls/ControlsHooks.h"

namespace tw {

ControlsHooks& ControlsHooks::Get() {
  static ControlsHooks hooks;
  return hooks;
}

}  // namespace tw
