/*
 * Returns TW_VERSION as a string view, without building a string.
 */
#include "engine/platform/Version.h"
#include "BuildPaths.h"

namespace tw::engine {

std::string_view Version() { return TW_VERSION; }

}  // namespace tw::engine
