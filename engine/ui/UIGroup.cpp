/*
 * Registers the opacity group, a plain holder of settings that others read.
 */
#include "engine/ui/UIGroup.h"

namespace tw::engine {

TW_REGISTER_COMPONENT(UIGroup, 0)

}  // namespace tw::engine
