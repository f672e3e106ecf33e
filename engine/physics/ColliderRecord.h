#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BodyDesc.h"
#include "engine/physics/BulletShape.h"
#include "engine/physics/ColliderDesc.h"
#include "engine/physics/ColliderHandle.h"
#include "engine/physics/Pose.h"

namespace tw::engine {

// What the world keeps per collider; the Bullet object's user pointer points here.
struct ColliderRecord {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool alive = false;
  ColliderDesc desc;
  Pose pose;
  std::unique_ptr<BulletShape> shape;
  std::unique_ptr<btCollisionObject> object;  // a btRigidBody when body is set
  std::optional<BodyDesc> body;
  std::vector<ColliderHandle> ignored;
  bool in_world = false;

  ColliderHandle Handle() const { return {index, generation}; }
  btRigidBody* Rigid() const { return object ? btRigidBody::upcast(object.get()) : nullptr; }
  bool IsKinematic() const { return body && (body->is_kinematic || desc.shape.type == ShapeType::Mesh); }
};

}  // namespace tw::engine
