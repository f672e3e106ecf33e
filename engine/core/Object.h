#pragma once
// A world object: a name, a layer, an active flag, a Transform and the components it owns.
// Objects are owned by their scene and created and destroyed through the Runtime.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace tw::engine {

class Scene;

class Object : public Tracked {
 public:
  explicit Object(Scene& scene, std::string object_name);
  ~Object();

  std::string name;
  Transform transform{*this};

  Scene& scene() const { return *scene_; }
  int GetLayer() const { return layer_; }
  void SetLayer(int layer);  // 0..31
  // Sets the layer of this object and all its children.
  void SetLayerRecursive(int layer);

  bool IsActiveSelf() const { return active_self_; }
  bool IsActiveInHierarchy() const { return active_in_hierarchy_; }
  void SetActive(bool active);
  bool IsDestroying() const { return destroying_; }

  template <class T, class... A>
  T& AddComponent(A&&... args) {
    return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<A>(args)...)));
  }
  Component& AddComponent(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth first, this object first; inactive children are skipped unless asked for.
  template <class T>
  T* GetComponentInChildren(bool include_inactive = false) const {
    if (!include_inactive && !active_in_hierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* c : transform.children())
      if (auto* t = c->object().template GetComponentInChildren<T>(include_inactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, include_inactive);
    return out;
  }
  // This object first, then each parent up to the root.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform; t; t = t->parent())
      if (auto* c = t->object().template GetComponent<T>()) return c;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  Object* parent() const { return transform.parent() ? &transform.parent()->object() : nullptr; }
  // Depth-first search of the subtree (this object included) by name.
  Object* FindInChildren(const std::string& child_name);

 private:
  friend class Runtime;
  friend class Scene;
  friend class Transform;

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool include_inactive) const {
    if (!include_inactive && !active_in_hierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* c : transform.children()) c->object().template CollectInChildren<T>(out, include_inactive);
  }
  void OnParentChanged();
  void RefreshActive();  // recomputes active_in_hierarchy_ for the subtree and fires hooks

  Scene* scene_;
  std::vector<std::unique_ptr<Component>> components_;
  int layer_ = 0;
  bool active_self_ = true;
  bool active_in_hierarchy_ = true;
  bool destroying_ = false;
  uint64_t sequence_ = 0;
};

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}

}  // namespace tw::engine
