/*
 * Holds an object's layer and active state, passes changes down the transform tree and hands new
 * components to the current runtime, which decides when their hooks run. Hierarchy activity is
 * cached per object and derived from the parent's cached value, so a refresh has to go from the
 * top down.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/Runtime.h"

namespace tw::engine {

Object::Object(Scene& scene, std::string object_name) : name(std::move(object_name)), scene_(&scene) {}

Object::~Object() { MarkDead(); }

void Object::SetLayer(int layer) {
  layer = std::clamp(layer, 0, 31);
  if (layer == layer_) return;
  layer_ = layer;
  for (const auto& c : components_) c->OnLayerChanged();
}

void Object::SetLayerRecursive(int layer) {
  SetLayer(layer);
  for (Transform* c : transform.children()) c->object().SetLayerRecursive(layer);
}

Component& Object::AddComponent(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.object_ = this;
  if (!c.type_) c.type_ = ComponentRegistry::Find(typeid(c));
  // Owned before the runtime hears of it, because a hook run at once may look the component up on
  // this object.
  components_.push_back(std::move(component));
  Runtime::Current().OnComponentAdded(c);
  return c;
}

void Object::SetActive(bool active) {
  if (active_self_ == active) return;
  active_self_ = active;
  RefreshActive();
}

void Object::OnParentChanged() { RefreshActive(); }

void Object::RefreshActive() {
  Object* p = parent();
  bool now = active_self_ && (!p || p->active_in_hierarchy_);
  // Children depend on this value alone, so an unchanged one ends the walk.
  if (now == active_in_hierarchy_) return;
  active_in_hierarchy_ = now;
  // Parents activate before their children and deactivate after them.
  if (now) Runtime::Current().OnActiveChanged(*this, true);
  for (Transform* c : transform.children()) c->object().RefreshActive();
  if (!now) Runtime::Current().OnActiveChanged(*this, false);
}

Object* Object::FindInChildren(const std::string& child_name) {
  if (name == child_name) return this;
  for (Transform* c : transform.children())
    if (Object* f = c->object().FindInChildren(child_name)) return f;
  return nullptr;
}

}  // namespace tw::engine
