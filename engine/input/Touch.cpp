/*
 * Turns a touch phase into a lowercase word; a value outside the enum gives an empty string, not
 * null.
 */
#include "engine/input/Touch.h"

namespace tw::engine {

const char* TouchPhaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Stationary: return "stationary";
    case TouchPhase::Ended: return "ended";
  }
  return "";
}

}  // namespace tw::engine
