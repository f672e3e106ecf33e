#include "engine/assets/Media.h"

#include <filesystem>
#include <utility>

namespace tw::engine {

namespace {
struct Cached {
  std::shared_ptr<void> media;
  std::string error;  // why it could not be used; it is not tried again
};
std::map<std::pair<std::type_index, std::string>, Cached>& cache() {
  static std::map<std::pair<std::type_index, std::string>, Cached> c;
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
  if (auto it = c.find(key); it != c.end()) {
    error = it->second.error;
    return it->second.media;
  }
  auto it = Loaders().find(type);
  if (it == Loaders().end()) {
    error = "no loader for this kind of media";
    return nullptr;
  }
  // Engine code may name a file of the system (its default font); a relative path stays inside.
  const std::filesystem::path p(path);
  if (p.is_relative())
    for (const auto& part : p)
      if (part == "..") {
        error = "the path leaves the media folder";
        return nullptr;
      }
  auto result = it->second(path, error);
  if (result) error.clear();
  c[key] = Cached{result, result ? std::string() : error};
  return result;
}

}  // namespace tw::engine
