#include "engine/assets/Media.h"

#include <utility>

namespace tw::engine {

namespace {
std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>& cache() {
  static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> c;
  return c;
}
}  // namespace

std::map<std::type_index, MediaLibrary::AnyLoader>& MediaLibrary::Loaders() {
  static std::map<std::type_index, AnyLoader> loaders;
  return loaders;
}

void MediaLibrary::ClearCache() { cache().clear(); }

std::shared_ptr<void> MediaLibrary::LoadAny(std::type_index type, const std::string& path, std::string& error) {
  auto key = std::make_pair(type, path);
  auto& c = cache();
  if (auto it = c.find(key); it != c.end()) return it->second;
  auto it = Loaders().find(type);
  if (it == Loaders().end()) {
    error = "no loader for this kind of media";
    return nullptr;
  }
  auto result = it->second(path, error);
  if (result) c[key] = result;
  return result;
}

}  // namespace tw::engine
