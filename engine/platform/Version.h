#pragma once
#include <string_view>

namespace tw::engine {

// The application version, set by the build ("0.1.0").
std::string_view Version();

}  // namespace tw::engine
