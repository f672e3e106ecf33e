/*
 * Connects a collider component to the physics service: lifecycle callbacks are passed on to it,
 * and queries first flush colliders waiting to be added, then read the world. Before the first
 * activation service_ is null and the queries return their defaults.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Runtime.h"
#include "engine/physics/ColliderLog.h"
#include "engine/physics/PhysicsService.h"
#include "engine/physics/Rigidbody.h"

namespace tw::engine {

Collider::~Collider() {
  // The log holds a plain pointer to this collider, which must not outlive it.
  if (log_watch_.log) log_watch_.log->Unwatch(*this);
}

Bounds Collider::GetBounds() const {
  if (service_) service_->FlushAdded();
  return IsInWorld() ? service_->World().GetBounds(handle_) : Bounds{};
}

glm::vec3 Collider::ClosestPoint(glm::vec3 point) const {
  if (service_) service_->FlushAdded();
  // Outside the world the point comes back unchanged, which a caller measuring distance sees as 0.
  return IsInWorld() ? service_->World().ClosestPoint(handle_, point) : point;
}

Rigidbody* Collider::GetAttachedRigidbody() const {
  if (service_) service_->FlushAdded();
  return body_;
}

bool Collider::IsStatic() const {
  if (service_) service_->FlushAdded();
  return role_ == Role::Static;
}

bool Collider::IsInWorld() const {
  if (service_) service_->FlushAdded();
  return service_ && handle_ && IsActiveAndEnabled();
}

void Collider::Refresh() {
  if (service_) service_->RefreshCollider(*this);
}

void Collider::OnActivate() {
  // Looked up once and kept for later activations.
  if (!service_) service_ = &PhysicsService::Of(runtime());
  service_->ActivateCollider(*this);
}

void Collider::OnDeactivate() {
  if (service_) service_->DeactivateCollider(*this);
}

void Collider::OnLayerChanged() {
  if (service_) service_->LayerChanged(*this);
}

void Collider::OnDestroy() {
  if (service_) service_->RemoveCollider(*this);
}

}  // namespace tw::engine
