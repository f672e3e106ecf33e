#include "game/world/ReadObject.h"

namespace tw {

TW_REGISTER_COMPONENT(ReadObject, 0)

}  // namespace tw
