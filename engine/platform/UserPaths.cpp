/*
 * Builds the per-user folders from an absolute XDG variable or, without one, from a fallback below
 * the home directory. It only computes paths and creates no folder.
 */
#include "engine/platform/UserPaths.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace tw::engine {
namespace {

std::filesystem::path HomeDir() {
  // An empty HOME counts as unset; otherwise the results would become relative paths.
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  // The returned path copies pw_dir, whose storage a later getpwuid call may overwrite.
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return std::filesystem::current_path();
}

// The XDG rules ignore relative values, so a stray "XDG_DATA_HOME=foo" cannot scatter saves.
std::filesystem::path XdgDir(const char* variable, const char* fallback) {
  if (const char* value = std::getenv(variable); value && value[0] == '/') return std::filesystem::path(value);
  return HomeDir() / fallback;
}

}  // namespace

std::filesystem::path UserConfigDir() { return XdgDir("XDG_CONFIG_HOME", ".config") / "tillwork"; }

std::filesystem::path UserDataDir() { return XdgDir("XDG_DATA_HOME", ".local/share") / "tillwork"; }

}  // namespace tw::engine
