/*
 * Holds the one data root that every folder getter builds on, and checks and resolves the media
 * paths written in data.
 */
#include "engine/assets/DataPaths.h"

#include "engine/assets/Media.h"
#include "BuildPaths.h"

namespace tw::engine {

namespace {
std::filesystem::path& root() {
  static std::filesystem::path r = TW_DATA_DIR;
  return r;
}
}  // namespace

const std::filesystem::path& DataPaths::Root() { return root(); }

void DataPaths::SetRoot(const std::filesystem::path& r) {
  std::filesystem::path next = r.empty() ? std::filesystem::path(TW_DATA_DIR) : r;
  // Setting the same root again returns here and keeps the loaded media.
  if (next == root()) return;
  root() = std::move(next);
  // The cache is by path as written: "icons/axe.png" of one data folder is not that of another.
  MediaLibrary::ClearCache();
}

std::string DataPaths::CheckMediaPath(const std::string& path) {
  const std::filesystem::path p(path);
  if (p.is_absolute()) return "media path \"" + path + "\" is outside the media folder (media paths are relative to it)";
  for (const auto& part : p)
    if (part == "..") return "media path \"" + path + "\" leaves the media folder";
  return {};
}

// Does no checking of its own; the Media codec calls CheckMediaPath before it loads.
std::filesystem::path DataPaths::ResolveMedia(const std::string& path) {
  std::filesystem::path p(path);
  return p.is_absolute() ? p : MediaFolder() / p;
}

}  // namespace tw::engine
