#pragma once
// A small bird. It sits near where it was placed, takes off when a threat comes near (or after a
// while), flies to a point high above, and after a while comes back down near its start point.
// It shows one of two child models, sitting or flying.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/Enum.h"
#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace tw::engine {
class Collider;
class Object;
}  // namespace tw::engine

namespace tw {

class Character;
class Destructible;

// The numbers are written in templates; never renumber.
enum class BirdState {
  Sit = 0,
  Fly = 2,
  FlyDown = 4,
  Alerted = 5,
  Dead = 10,
};
TW_ENUM(BirdState, Sit, Fly, FlyDown, Alerted, Dead)

class Bird : public engine::Component {
 public:
  static constexpr float kFlyHeight = 20.0f;     // above the start point
  static constexpr float kGroundSearch = 50.0f;  // below a chosen landing point

  // ---- designer fields
  float wander_radius = 10.0f;
  float fly_duration = 20.0f;
  float sit_duration = 20.0f;
  float detect_range = 5.0f;
  float detect_angle = 360.0f;
  float detect_360_range = 1.0f;
  float reaction_time = 0.2f;
  engine::Ref<engine::Object> sit_model;
  engine::Ref<engine::Object> fly_model;

  // ---- found at creation and run-time state
  engine::Ref<Character> character;
  engine::Ref<Destructible> destruct;
  std::vector<engine::Ref<engine::Collider>> colliders;
  BirdState state = BirdState::Sit;
  float state_timer = 99.0f;
  glm::vec3 start_pos{0.0f};
  glm::vec3 target_pos{0.0f};
  float update_timer = 0.0f;

  void FlyAway();
  void StopFly();
  void StopMoving();

  glm::vec3 FindFlyPosition(glm::vec3 pos, float radius) const;
  // False when no ground is found below the drawn point.
  bool FindGroundPosition(glm::vec3 pos, float radius, glm::vec3& ground) const;

  BirdState GetState() const { return state; }
  bool IsDead() const { return state == BirdState::Dead; }

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("wander_radius", &Bird::wander_radius, {0, 10000})
        .Field("fly_duration", &Bird::fly_duration, {0, 3600})
        .Field("sit_duration", &Bird::sit_duration, {0, 3600})
        .Field("detect_range", &Bird::detect_range, {0, 10000})
        .Field("detect_angle", &Bird::detect_angle, {0, 360})
        .Field("detect_360_range", &Bird::detect_360_range, {0, 10000})
        .Field("reaction_time", &Bird::reaction_time, {0, 3600})
        .Field("sit_model", &Bird::sit_model)
        .Field("fly_model", &Bird::fly_model);
  }

 private:
  void Land();
  void ShowModels(bool sitting, bool flying);
  void SetCollidersEnabled(bool enabled);
  void HeadFor(glm::vec3 pos);
  bool SeesThreat() const;
  void OnDeath();
};

}  // namespace tw
