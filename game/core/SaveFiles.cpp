/*
 * Holds one process-wide pointer to the installed save files and sends name checks through it, or
 * to the plain rule while it is null.
 */
#include "game/core/SaveFiles.h"

#include <algorithm>
#include <cctype>

namespace tw {

namespace {
SaveFiles* g_installed = nullptr;
}

bool SaveFiles::IsPlainFilename(const std::string& filename) {
  // all_of is true for an empty range, so an empty name is blank too.
  const bool blank = std::all_of(filename.begin(), filename.end(), [](unsigned char c) { return std::isspace(c); });
  return !blank && filename.find_first_of("./\\") == std::string::npos;
}

SaveFiles* SaveFiles::Get() { return g_installed; }

void SaveFiles::Install(SaveFiles* files) { g_installed = files; }

bool SaveFiles::IsValid(const std::string& filename) {
  return g_installed ? g_installed->IsValidFilename(filename) : IsPlainFilename(filename);
}

}  // namespace tw
