#pragma once
// Where this user's settings and saves live, following the XDG base directory rules.
#include <filesystem>

namespace tw::engine {

// $XDG_CONFIG_HOME/tillwork, else ~/.config/tillwork.
std::filesystem::path UserConfigDir();
// $XDG_DATA_HOME/tillwork, else ~/.local/share/tillwork.
std::filesystem::path UserDataDir();

}  // namespace tw::engine
