/*
 * Registers GroupData as an asset type; the class needs nothing more.
 */
#include "game/content/GroupData.h"

namespace tw {
TW_REGISTER_ASSET(GroupData)
}
