#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/BodyDesc.h"
#include "engine/render/Bounds.h"
#include "engine/physics/ColliderDesc.h"
#include "engine/physics/ColliderHandle.h"
#include "engine/physics/Pose.h"
#include "engine/physics/QueryTriggers.h"
#include "engine/physics/TriggerContact.h"
#include "engine/physics/WorldHit.h"

namespace tw::engine {

// The Bullet world behind the engine's physics. It knows colliders and bodies by handle and
// nothing about objects; the component layer keeps poses in step around each Step().
//
// Each collider is one collision object. A collider given a body becomes that rigid body; the
// body's origin is the collider's centre, and poses read and written here are always the
// owner's, with the centre offset taken off again.
//
// Rays that start inside a box, sphere or capsule pass through it, as a body probing from its
// own centre must not see itself. Triangle meshes are two-sided and report the normal their
// winding gives, so a mesh built upside down still shows it.
class PhysicsWorld {
 public:
  static constexpr float kFixedStep = 0.02f;
  static constexpr uint32_t kAllLayers = 0xffffffffu;

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Colliders. Calls with a stale handle do nothing and read as defaults.
  ColliderHandle AddCollider(const ColliderDesc& desc, const Pose& owner);
  void RemoveCollider(ColliderHandle h);
  bool IsValid(ColliderHandle h) const;
  const ColliderDesc* GetDesc(ColliderHandle h) const;
  void* GetUser(ColliderHandle h) const;
  void SetPose(ColliderHandle h, const Pose& owner);
  Pose GetPose(ColliderHandle h) const;
  void SetShape(ColliderHandle h, const ColliderShape& shape);
  void SetCenter(ColliderHandle h, glm::vec3 center);
  void SetTrigger(ColliderHandle h, bool is_trigger);
  void SetEnabled(ColliderHandle h, bool enabled);
  void SetLayer(ColliderHandle h, int layer);
  void SetUser(ColliderHandle h, void* user);
  // Two colliders of one creature must not push each other apart.
  void IgnoreCollision(ColliderHandle a, ColliderHandle b, bool ignore = true);
  Bounds GetBounds(ColliderHandle h) const;
  // The point itself when it lies inside a box, sphere or capsule.
  glm::vec3 ClosestPoint(ColliderHandle h, glm::vec3 point) const;
  // World-space triangles approximating the collider, for building navigation meshes.
  void AppendTriangles(ColliderHandle h, std::vector<glm::vec3>& vertices, std::vector<uint32_t>& indices) const;
  // Every live collider, in no particular order.
  void GetColliders(std::vector<ColliderHandle>& out) const;

  // Rigid bodies.
  void AddBody(ColliderHandle h, const BodyDesc& body);
  void RemoveBody(ColliderHandle h);
  bool HasBody(ColliderHandle h) const;
  const BodyDesc* GetBodyDesc(ColliderHandle h) const;
  void SetBodyDesc(ColliderHandle h, const BodyDesc& body);
  glm::vec3 GetVelocity(ColliderHandle h) const;
  void SetVelocity(ColliderHandle h, glm::vec3 v);
  glm::vec3 GetAngularVelocity(ColliderHandle h) const;
  void SetAngularVelocity(ColliderHandle h, glm::vec3 w);
  // Kinematic bodies travel to the target during the next step and push what is in the way;
  // dynamic ones are placed there at once.
  void MovePosition(ColliderHandle h, glm::vec3 owner_position);
  void MoveRotation(ColliderHandle h, glm::quat owner_rotation);
  void Move(ColliderHandle h, glm::vec3 owner_position, glm::quat owner_rotation);

  // One fixed step. Trigger contacts that began during it are in TriggerEnters() until the next.
  void Step(float dt = kFixedStep);
  const std::vector<TriggerContact>& TriggerEnters() const;
  void SetGravity(glm::vec3 g);
  glm::vec3 GetGravity() const;

  // Queries. A zero direction or a non-positive distance never hits. mask bit n admits layer n.
  bool Raycast(glm::vec3 origin, glm::vec3 direction, float max_distance, uint32_t mask, QueryTriggers triggers,
               WorldHit* hit) const;
  // Every hit along the ray, nearest first; out is cleared first.
  void RaycastAll(glm::vec3 origin, glm::vec3 direction, float max_distance, uint32_t mask, QueryTriggers triggers,
                  std::vector<WorldHit>& out) const;
  void OverlapSphere(glm::vec3 center, float radius, uint32_t mask, QueryTriggers triggers,
                     std::vector<ColliderHandle>& out) const;
  void OverlapBox(glm::vec3 center, glm::vec3 half_extents, glm::quat rotation, uint32_t mask,
                  QueryTriggers triggers, std::vector<ColliderHandle>& out) const;

  size_t ColliderCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tw::engine
