#pragma once
// Position, rotation and scale in a parent hierarchy. World Y is up and an object faces its
// local +Z (forward); +X is its right. World values are cached and recomputed when a transform
// or one of its ancestors changes; a MoveLog can watch those changes.
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tw::engine {

class MoveLog;
class Object;

class Transform {
 public:
  explicit Transform(Object& owner) : object_(&owner) {}
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Object& object() const { return *object_; }

  // Local values, relative to the parent.
  const glm::vec3& GetLocalPosition() const { return local_position_; }
  const glm::quat& GetLocalRotation() const { return local_rotation_; }
  const glm::vec3& GetLocalScale() const { return local_scale_; }
  void SetLocalPosition(const glm::vec3& p);
  void SetLocalRotation(const glm::quat& r);
  void SetLocalScale(const glm::vec3& s);
  void SetLocalEulerAngles(const glm::vec3& degrees);
  glm::vec3 GetLocalEulerAngles() const;

  // World values.
  glm::vec3 GetPosition() const;
  glm::quat GetRotation() const;
  glm::vec3 GetLossyScale() const;
  glm::vec3 GetEulerAngles() const;  // degrees
  void SetPosition(const glm::vec3& p);
  void SetRotation(const glm::quat& r);
  void SetEulerAngles(const glm::vec3& degrees);
  // Both at once: the subtree is marked moved once, not twice.
  void SetPositionAndRotation(const glm::vec3& p, const glm::quat& r);
  void SetLocalPositionAndRotation(const glm::vec3& p, const glm::quat& r);

  const glm::mat4& LocalToWorld() const;
  glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
  glm::vec3 TransformPoint(const glm::vec3& p) const;
  glm::vec3 TransformDirection(const glm::vec3& d) const;  // rotation only
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
  glm::vec3 InverseTransformDirection(const glm::vec3& d) const;

  glm::vec3 Forward() const { return GetRotation() * glm::vec3(0, 0, 1); }
  glm::vec3 Right() const { return GetRotation() * glm::vec3(1, 0, 0); }
  glm::vec3 Up() const { return GetRotation() * glm::vec3(0, 1, 0); }

  void Translate(const glm::vec3& world_delta) { SetPosition(GetPosition() + world_delta); }
  void Rotate(const glm::vec3& euler_degrees);  // about local axes
  void LookAt(const glm::vec3& target, const glm::vec3& up = glm::vec3(0, 1, 0));

  // Hierarchy.
  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  size_t ChildCount() const { return children_.size(); }
  Transform* GetChild(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  Transform* Find(const std::string_view& child_name) const;  // direct child by object name
  bool IsChildOf(const Transform& ancestor) const;             // itself counts
  void SetParent(Transform* parent, bool keep_world = true);
  Transform& Root();

  // Bumped whenever the world value of this transform may have changed.
  uint64_t Version() const { return version_; }
  // The log of that channel told of this transform's moves, or null.
  MoveLog* move_log(int channel = 0) const { return watches_[channel].log; }

  // Helpers.
  static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));
  static glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float max_degrees);
  static float Angle(const glm::quat& a, const glm::quat& b);  // degrees
  static glm::quat Euler(const glm::vec3& degrees);            // Z, then X, then Y
  static glm::vec3 ToEuler(const glm::quat& q);                // degrees in [0, 360)
  static glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float max_delta);

 private:
  friend class MoveLog;
  void MarkDirty();

  Object* object_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 local_position_{0.0f};
  glm::quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 local_scale_{1.0f};
  mutable glm::mat4 world_{1.0f};
  mutable bool dirty_ = true;
  uint64_t version_ = 1;
  struct Watch {
    MoveLog* log = nullptr;
    int move_slot = -1;   // place in the log's queue of moved transforms, -1 when not queued
    int watch_slot = -1;  // place in the log's watched list
  };
  Watch watches_[3];  // one per MoveLog channel
};

}  // namespace tw::engine
