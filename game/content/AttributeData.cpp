/*
 * Registers the attribute asset type, whose fields the header describes.
 */
#include "game/content/AttributeData.h"

namespace tw {
TW_REGISTER_ASSET(AttributeData)
}
