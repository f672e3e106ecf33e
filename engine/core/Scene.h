/*
 * Owns the scene's objects and offers lookups over them. Only the befriended Runtime can change
 * the list; other code gets const access. Each search is a linear scan that skips objects being
 * destroyed and, unless asked, inactive ones, and returns raw pointers that carry no ownership.
 */
#pragma once
// The objects of the loaded scene, in creation order.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace tw::engine {

class Scene {
 public:
  explicit Scene(std::string scene_name) : name_(std::move(scene_name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }
  std::vector<Object*> Roots() const;

  // The first component of a kind in creation order (on an active object unless asked).
  template <class T>
  T* FindFirst(bool include_inactive = false) const {
    for (const auto& o : objects_) {
      if (o->IsDestroying() || (!include_inactive && !o->IsActiveInHierarchy())) continue;
      if (auto* t = o->template GetComponent<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindAll(bool include_inactive = false) const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
      if (o->IsDestroying() || (!include_inactive && !o->IsActiveInHierarchy())) continue;
      // An object with several matching components adds them all, so results are grouped by
      // object.
      for (auto* t : o->template GetComponents<T>()) out.push_back(t);
    }
    return out;
  }
  Object* FindObject(const std::string& object_name, bool include_inactive = false) const;

 private:
  friend class Runtime;
  std::string name_;
  // Erasing an entry deletes its object, which leaves earlier search results dangling.
  std::vector<std::unique_ptr<Object>> objects_;
};

}  // namespace tw::engine
