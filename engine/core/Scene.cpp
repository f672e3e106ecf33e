/*
 * Scans the object list in order, gathering objects without a parent or finding one by name.
 */
#include "engine/core/Scene.h"

namespace tw::engine {

Scene::~Scene() = default;

std::vector<Object*> Scene::Roots() const {
  std::vector<Object*> out;
  for (const auto& o : objects_)
    if (!o->transform.parent()) out.push_back(o.get());
  return out;
}

Object* Scene::FindObject(const std::string& object_name, bool include_inactive) const {
  for (const auto& o : objects_) {
    if (o->IsDestroying() || (!include_inactive && !o->IsActiveInHierarchy())) continue;
    // With duplicate names, the earliest match in the list wins.
    if (o->name == object_name) return o.get();
  }
  return nullptr;
}

}  // namespace tw::engine
