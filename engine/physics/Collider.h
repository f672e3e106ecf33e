#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/ColliderHandle.h"
#include "engine/physics/ColliderShape.h"
#include "engine/render/Bounds.h"

namespace tw::engine {

class ColliderLog;
class PhysicsService;
class Rigidbody;

// A shape of its object in the physics world, on the object's layer. Fields set before the
// collider enters the world (at the first query or sync after it is added) are the ones it
// starts with; a change made later reaches the world at Refresh() (or at the next
// Physics::SyncTransforms(), or when the collider's object next moves). The layer is followed
// at once.
//
// Without a Rigidbody above it a collider is static. The first solid collider on a Rigidbody's
// object is that body's shape; every other collider under the Rigidbody rides along with it.
class Collider : public Component {
 public:
  ~Collider() override;

  glm::vec3 center{0.0f};
  bool is_trigger = false;

  template <class F>
  static void Describe(F& f) {
    f.Field("center", &Collider::center, {-1e6, 1e6}).Field("is_trigger", &Collider::is_trigger);
  }

  // The shape before the object's scale; each kind builds its own.
  virtual ColliderShape Shape() const = 0;

  // World box around the shape; empty while the collider is not in the world.
  Bounds GetBounds() const;
  // The point itself when it is inside a box, sphere or capsule.
  glm::vec3 ClosestPoint(glm::vec3 point) const;
  Rigidbody* GetAttachedRigidbody() const;
  bool IsInWorld() const;
  // Neither the shape of a body nor riding with one.
  bool IsStatic() const;
  ColliderHandle Handle() const { return handle_; }
  void Refresh();

  void OnActivate() override;
  void OnDeactivate() override;
  void OnDestroy() override;
  void OnLayerChanged() override;

 private:
  friend class ColliderLog;
  friend class PhysicsService;

  struct LogWatch {
    ColliderLog* log = nullptr;
    int queue_slot = -1;  // in the log's queue of changed colliders, -1 when not queued
    int watch_slot = -1;  // in the log's watched list
  };

  PhysicsService* service_ = nullptr;
  ColliderHandle handle_;
  size_t slot_ = 0;  // place in the service's list
  uint64_t synced_version_ = 0;
  ColliderShape applied_shape_;
  glm::vec3 applied_center_{0.0f};
  bool applied_trigger_ = false;
  int applied_layer_ = 0;
  enum class Role { Static, Body, Rider } role_ = Role::Static;
  Rigidbody* body_ = nullptr;  // the Rigidbody this collider is the shape of or rides with
  LogWatch log_watch_;
};

}  // namespace tw::engine
