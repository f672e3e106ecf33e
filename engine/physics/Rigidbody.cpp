/*
 * Forwards a component's velocity and move requests to the physics world while it has both a
 * service and a shape, and otherwise falls back to the stored velocities or the object's
 * transform. Activation looks up the service once and registers the body there; deactivation and
 * destruction both hand it back. service_ is not cleared here, so a later activation reuses it.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/assets/Field.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsService.h"

namespace tw::engine {

BodyDesc Rigidbody::Desc() const {
  BodyDesc d;
  d.mass = mass;
  d.is_kinematic = is_kinematic;
  d.use_gravity = use_gravity;
  d.freeze_rotation = glm::bvec3(freeze_rotation_x, freeze_rotation_y, freeze_rotation_z);
  d.linear_damping = drag;
  d.angular_damping = angular_drag;
  return d;
}

Collider* Rigidbody::GetShapeCollider() const {
  if (service_) service_->FlushAdded();
  return shape_;
}

glm::vec3 Rigidbody::GetVelocity() const {
  return (service_ && shape_) ? service_->World().GetVelocity(shape_->Handle()) : velocity_;
}

// The stored copy is written even when the world takes the value, since GetVelocity() reads it
// whenever there is no shape.
void Rigidbody::SetVelocity(glm::vec3 v) {
  velocity_ = v;
  if (service_ && shape_) service_->World().SetVelocity(shape_->Handle(), v);
}

glm::vec3 Rigidbody::GetAngularVelocity() const {
  return (service_ && shape_) ? service_->World().GetAngularVelocity(shape_->Handle()) : angular_velocity_;
}

void Rigidbody::SetAngularVelocity(glm::vec3 w) {
  angular_velocity_ = w;
  if (service_ && shape_) service_->World().SetAngularVelocity(shape_->Handle(), w);
}

void Rigidbody::MovePosition(glm::vec3 position) {
  if (!service_ || !shape_) {
    transform().SetPosition(position);
    return;
  }
  // The refresh goes first because kinematic and dynamic bodies move differently, and is_kinematic
  // is a public field that may have been written directly.
  service_->RefreshBody(*this);
  service_->World().MovePosition(shape_->Handle(), position);
  moved_ = true;
}

void Rigidbody::MoveRotation(glm::quat rotation) {
  if (!service_ || !shape_) {
    transform().SetRotation(rotation);
    return;
  }
  service_->RefreshBody(*this);
  service_->World().MoveRotation(shape_->Handle(), rotation);
  moved_ = true;
}

void Rigidbody::SetKinematic(bool kinematic) {
  is_kinematic = kinematic;
  if (service_) service_->RefreshBody(*this);
}

void Rigidbody::OnActivate() {
  if (!service_) service_ = &PhysicsService::Of(runtime());
  service_->ActivateBody(*this);
}

void Rigidbody::OnDeactivate() {
  if (service_) service_->DeactivateBody(*this);
}

void Rigidbody::OnDestroy() {
  if (service_) service_->DeactivateBody(*this);
}

}  // namespace tw::engine

using tw::engine::Rigidbody;
TW_REGISTER_COMPONENT(Rigidbody, 0)
