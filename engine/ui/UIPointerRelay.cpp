/*
 * Registers the relay, which holds only events for other code to fire.
 */
#include "engine/ui/UIPointerRelay.h"

namespace tw::engine {

TW_REGISTER_COMPONENT(UIPointerRelay, 0)

}  // namespace tw::engine
