/*
 * Keeps local position, rotation and scale, and derives world values through the parent chain.
 * Local setters write their fields and call MarkDirty, which flags the whole subtree, bumps
 * versions and tells the move logs; the world matrix is rebuilt only when LocalToWorld is next
 * called. World setters convert into the parent's space and end in the local ones. SetParent
 * relinks both sides of the hierarchy and can hold the world pose.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/MoveLog.h"
#include "engine/core/Object.h"

namespace tw::engine {

// Logs refer back to the transforms they watch, so each must drop this one before it goes.
Transform::~Transform() {
  for (Watch& w : watches_)
    if (w.log) w.log->Unwatch(*this);
}

void Transform::MarkDirty() {
  // Children of a dirty parent are dirty too. No early stop at a subtree that already is: a
  // move log may have taken its transforms since, and must hear of this move.
  dirty_ = true;
  ++version_;
  // A transform already queued in a log has move_slot at 0 or above and is not recorded twice.
  for (Watch& w : watches_)
    if (w.log && w.move_slot < 0) w.log->Record(*this);
  for (Transform* c : children_) c->MarkDirty();
}

void Transform::SetLocalPosition(const glm::vec3& p) {
  local_position_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const glm::quat& r) {
  local_rotation_ = glm::normalize(r);
  MarkDirty();
}
void Transform::SetLocalScale(const glm::vec3& s) {
  local_scale_ = s;
  MarkDirty();
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(Euler(degrees)); }
glm::vec3 Transform::GetLocalEulerAngles() const { return ToEuler(local_rotation_); }

const glm::mat4& Transform::LocalToWorld() const {
  // A clean transform has clean ancestors, since MarkDirty reaches every descendant, so the cached
  // matrix can be trusted. A dirty one refreshes its ancestors first through the recursion.
  if (dirty_) {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), local_position_) * glm::mat4_cast(local_rotation_) *
                      glm::scale(glm::mat4(1.0f), local_scale_);
    world_ = parent_ ? parent_->LocalToWorld() * local : local;
    dirty_ = false;
  }
  return world_;
}

glm::vec3 Transform::GetPosition() const { return glm::vec3(LocalToWorld()[3]); }

// Multiplies the rotations up the chain instead of extracting them from the matrix, where scale
// would be mixed in.
glm::quat Transform::GetRotation() const {
  glm::quat r = local_rotation_;
  for (Transform* p = parent_; p; p = p->parent_) r = p->local_rotation_ * r;
  return r;
}

// A plain per-axis product that ignores rotation, so it is only approximate when a rotated child
// sits under a non-uniformly scaled parent.
glm::vec3 Transform::GetLossyScale() const {
  glm::vec3 s = local_scale_;
  for (Transform* p = parent_; p; p = p->parent_) s *= p->local_scale_;
  return s;
}

glm::vec3 Transform::GetEulerAngles() const { return ToEuler(GetRotation()); }

void Transform::SetPosition(const glm::vec3& p) {
  SetLocalPosition(parent_ ? glm::vec3(parent_->WorldToLocal() * glm::vec4(p, 1.0f)) : p);
}

void Transform::SetRotation(const glm::quat& r) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->GetRotation()) * r : r);
}

void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(Euler(degrees)); }

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
  if (!parent_) {
    SetLocalPositionAndRotation(p, r);
    return;
  }
  SetLocalPositionAndRotation(glm::vec3(parent_->WorldToLocal() * glm::vec4(p, 1.0f)),
                              glm::inverse(parent_->GetRotation()) * r);
}

void Transform::SetLocalPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
  local_position_ = p;
  local_rotation_ = glm::normalize(r);
  MarkDirty();
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const { return glm::vec3(LocalToWorld() * glm::vec4(p, 1.0f)); }
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return GetRotation() * d; }
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(WorldToLocal() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(GetRotation()) * d; }

void Transform::Rotate(const glm::vec3& euler_degrees) { SetLocalRotation(local_rotation_ * Euler(euler_degrees)); }

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
  glm::vec3 dir = target - GetPosition();
  // A target at our own position gives no direction, so the rotation stays as it was.
  if (glm::dot(dir, dir) < 1e-12f) return;
  SetRotation(LookRotation(dir, up));
}

Transform* Transform::Find(const std::string_view& child_name) const {
  for (Transform* c : children_)
    if (c->object().name == child_name) return c;
  return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

void Transform::SetParent(Transform* parent, bool keep_world) {
  // Refusing itself or a descendant as parent keeps the hierarchy free of cycles, which the walks
  // up and down it need in order to end.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
  // Read before relinking, because these values are computed through the old parent.
  glm::vec3 world_pos = GetPosition();
  glm::quat world_rot = GetRotation();
  glm::vec3 world_scale = GetLossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keep_world) {
    glm::vec3 ps = parent_ ? parent_->GetLossyScale() : glm::vec3(1.0f);
    // World scale 2 under parent scale -4 gives 2 / 4 * -1 = -0.5. The small constants cover a
    // zero parent scale: the divisor stays above zero and the sign becomes +1 instead of 0.
    local_scale_ = world_scale / glm::max(glm::abs(ps), glm::vec3(1e-6f)) * glm::sign(ps + glm::vec3(1e-12f));
    SetRotation(world_rot);
    SetPosition(world_pos);
  } else {
    // The local values stay, so the object takes on a new world pose under the new parent.
    MarkDirty();
  }
  object_->OnParentChanged();
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

glm::quat Transform::LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  float len = glm::length(forward);
  if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
  glm::vec3 z = forward / len;
  // Up +Y and forward +Z give +X, the right axis.
  glm::vec3 x = glm::cross(up, z);
  if (glm::dot(x, x) < 1e-10f) {
    // Looking straight along up: any right axis will do, pick a stable one.
    x = glm::cross(glm::abs(z.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), z);
  }
  x = glm::normalize(x);
  glm::vec3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

float Transform::Angle(const glm::quat& a, const glm::quat& b) {
  // q and -q are the same rotation, hence the absolute value. Rounding can push the dot product
  // above 1, where acos would return NaN.
  float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return glm::degrees(2.0f * std::acos(d));
}

glm::quat Transform::RotateTowards(const glm::quat& from, const glm::quat& to, float max_degrees) {
  float angle = Angle(from, to);
  if (angle < 1e-4f) return to;
  // With 90 degrees between them and a limit of 30, t is 1/3. The early return above keeps a zero
  // angle out of this division.
  float t = std::min(1.0f, max_degrees / angle);
  return glm::normalize(glm::slerp(from, to, t));
}

glm::quat Transform::Euler(const glm::vec3& d) {
  glm::vec3 r = glm::radians(d);
  // Applied as Z first, then X, then Y, so yaw stays about the world up axis.
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::ToEuler(const glm::quat& q0) {
  glm::quat q = glm::normalize(q0);
  glm::mat3 m = glm::mat3_cast(q);
  // m = Ry * Rx * Rz; m[2][1] = -sin(x) (column 2, row 1).
  float sx = -m[2][1];
  sx = std::clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  // Near 90 degrees of pitch, from about 89.2, the Y and Z turns share one axis and can't be told
  // apart, so the whole turn goes to y and z is set to 0.
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  auto wrap = [](float deg) {
    // fmod keeps the sign, so -30 stays -30 here and comes out as 330.
    deg = std::fmod(deg, 360.0f);
    return deg < 0 ? deg + 360.0f : deg;
  };
  return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

glm::vec3 Transform::MoveTowards(const glm::vec3& from, const glm::vec3& to, float max_delta) {
  glm::vec3 d = to - from;
  float len = glm::length(d);
  // Returning the target itself avoids overshoot: from 0 to 10 with a step of 4 goes 4, 8, 10. The
  // length test also prevents a division by zero.
  if (len <= max_delta || len < 1e-9f) return to;
  return from + d / len * max_delta;
}

}  // namespace tw::engine
