#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/MoveLog.h"
#include "engine/core/Service.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

namespace tw::engine {

class Collider;
class Object;
class Rigidbody;
class Runtime;

// Puts the physics world into the runtime's frame. Around each fixed step it pushes moved
// objects into the world, steps it, gives each body's pose back to its object and calls
// OnTriggerEnter on both sides of every new trigger contact.
//
// Moves are learnt from a move log on the colliders' transforms, so a collider that stays where
// it is costs nothing from frame to frame. Objects moved between steps reach the world at the
// next step or frame start; a query that must see a move made earlier in the same frame calls
// SyncTransforms() first. A collider that was just added enters the world at the next query or
// sync, so fields set right after AddComponent are the ones it starts with; fields changed
// later reach the world at the collider's Refresh(), at SyncTransforms() or at its next move.
// A layer change reaches it at once.
class PhysicsService : public Service {
 public:
  PhysicsService() = default;

  // The runtime's service, added on first use so colliders work in any program.
  static PhysicsService& Of(Runtime& runtime);

  PhysicsWorld& World() {
    FlushAdded();
    return world_;
  }
  const std::vector<Collider*>& Colliders() const { return colliders_; }
  // Every collider's transform and fields into the world now, moved or not (the steps and frame
  // starts take only the moved ones).
  void SyncTransforms();
  // Puts colliders added since the last query into the world.
  void FlushAdded() {
    if (!added_.empty()) AddPending();
  }

  bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float max_distance, LayerMask mask,
               QueryTriggers triggers);
  void RaycastAll(glm::vec3 origin, glm::vec3 direction, float max_distance, LayerMask mask, QueryTriggers triggers,
                  std::vector<RaycastHit>& out);
  void OverlapSphere(glm::vec3 center, float radius, LayerMask mask, QueryTriggers triggers,
                     std::vector<Collider*>& out);
  void OverlapBox(glm::vec3 center, glm::vec3 half_extents, glm::quat rotation, LayerMask mask,
                  QueryTriggers triggers, std::vector<Collider*>& out);

  void OnFrameBegin() override;
  void OnPhysicsStep(float dt) override;

  // From the components' hooks.
  void ActivateCollider(Collider& c);
  void DeactivateCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void RefreshCollider(Collider& c);
  void LayerChanged(Collider& c);
  void ActivateBody(Rigidbody& rb);
  void DeactivateBody(Rigidbody& rb);
  void RefreshBody(Rigidbody& rb);

 private:
  static Pose PoseOf(const Collider& c);
  void AddPending();
  void Create(Collider& c);
  Rigidbody* BodyAbove(const Object& o) const;
  Collider* ChooseShape(const Rigidbody& rb) const;
  void Bind(Collider& c);
  void BindBody(Rigidbody& rb);
  void Unbind(Collider& c);
  void SyncCollider(Collider& c);
  void SyncMoved();
  void SyncStep();
  void SyncBody(Rigidbody& rb);
  void WriteBack();
  void DispatchTriggers();

  PhysicsWorld world_;
  std::vector<Collider*> colliders_;
  MoveLog moves_{MoveLog::kPhysics};  // the transforms of the colliders in the world
  std::unordered_multimap<const Transform*, Collider*> on_transform_;
  std::vector<Rigidbody*> bodies_;
  std::vector<Collider*> added_;  // activated, not yet in the world
  std::vector<WorldHit> hits_;
  std::vector<ColliderHandle> handles_;
};

}  // namespace tw::engine
