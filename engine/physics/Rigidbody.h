#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/BodyDesc.h"

namespace tw::engine {

class Collider;
class PhysicsService;

// Makes its object move under physics. Its shape is the first solid collider on the same object
// (a trigger one when there is no solid one); after each step the object takes the body's pose.
// A body without any collider has nothing to simulate and keeps still.
class Rigidbody : public Component {
 public:
  float mass = 1.0f;
  bool is_kinematic = false;
  bool use_gravity = true;
  bool freeze_rotation_x = false;
  bool freeze_rotation_y = false;
  bool freeze_rotation_z = false;
  float drag = 0.0f;
  float angular_drag = 0.05f;

  template <class F>
  static void Describe(F& f) {
    f.Field("mass", &Rigidbody::mass, {0.001, 1e6})
        .Field("is_kinematic", &Rigidbody::is_kinematic)
        .Field("use_gravity", &Rigidbody::use_gravity)
        .Field("freeze_rotation_x", &Rigidbody::freeze_rotation_x)
        .Field("freeze_rotation_y", &Rigidbody::freeze_rotation_y)
        .Field("freeze_rotation_z", &Rigidbody::freeze_rotation_z)
        .Field("drag", &Rigidbody::drag, {0, 1000})
        .Field("angular_drag", &Rigidbody::angular_drag, {0, 1000});
  }

  glm::vec3 GetVelocity() const;
  void SetVelocity(glm::vec3 v);
  glm::vec3 GetAngularVelocity() const;
  void SetAngularVelocity(glm::vec3 w);
  // Kinematic bodies travel there during the next step, pushing what is in the way; dynamic
  // ones are placed there at once. The object's transform follows.
  void MovePosition(glm::vec3 position);
  void MoveRotation(glm::quat rotation);
  void SetKinematic(bool kinematic);
  bool IsKinematic() const { return is_kinematic; }
  // The collider that is this body's shape, if any.
  Collider* GetShapeCollider() const;

  BodyDesc Desc() const;

  void OnActivate() override;
  void OnDeactivate() override;
  void OnDestroy() override;

 private:
  friend class PhysicsService;

  PhysicsService* service_ = nullptr;
  Collider* shape_ = nullptr;
  BodyDesc applied_;
  glm::vec3 velocity_{0.0f};  // kept while there is no shape
  glm::vec3 angular_velocity_{0.0f};
  bool registered_ = false;  // in the service's list: active and enabled
  bool moved_ = false;       // a kinematic move waits for the next step
};

}  // namespace tw::engine
