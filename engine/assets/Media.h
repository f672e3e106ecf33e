#pragma once
// Media files (sprites, sounds, meshes, materials) referenced from designer data by path under
// data/media (or a built-in name such as "cube"). The libraries that own each kind register a
// loader; loaded media are shared and cached by path.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace tw::engine {

class MediaLibrary {
 public:
  template <class T>
  using Loader = std::function<std::shared_ptr<T>(const std::string& path, std::string& error)>;

  template <class T>
  static void SetLoader(Loader<T> loader) {
    Loaders()[typeid(T)] = [loader](const std::string& path, std::string& error) -> std::shared_ptr<void> {
      return loader(path, error);
    };
  }
  template <class T>
  static bool HasLoader() {
    return Loaders().count(typeid(T)) > 0;
  }
  // Null with a reason in error when there is no loader or the file cannot be used.
  template <class T>
  static std::shared_ptr<T> Load(const std::string& path, std::string& error) {
    return std::static_pointer_cast<T>(LoadAny(typeid(T), path, error));
  }
  static void ClearCache();

 private:
  using AnyLoader = std::function<std::shared_ptr<void>(const std::string&, std::string&)>;
  static std::map<std::type_index, AnyLoader>& Loaders();
  static std::shared_ptr<void> LoadAny(std::type_index type, const std::string& path, std::string& error);
};

// A field holding one piece of media.
template <class T>
struct Media {
  std::string path;
  std::shared_ptr<T> ptr;
  T* get() const { return ptr.get(); }
  T* operator->() const { return ptr.get(); }
  explicit operator bool() const { return ptr != nullptr; }
};

}  // namespace tw::engine
