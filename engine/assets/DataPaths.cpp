#include "engine/assets/DataPaths.h"
#include "BuildPaths.h"

namespace tw::engine {

namespace {
std::filesystem::path& root() {
  static std::filesystem::path r = TW_DATA_DIR;
  return r;
}
}  // namespace

const std::filesystem::path& DataPaths::Root() { return root(); }

void DataPaths::SetRoot(const std::filesystem::path& r) { root() = r.empty() ? std::filesystem::path(TW_DATA_DIR) : r; }

std::filesystem::path DataPaths::ResolveMedia(const std::string& path) {
  std::filesystem::path p(path);
  return p.is_absolute() ? p : MediaFolder() / p;
}

}  // namespace tw::engine
