#pragma once
// A free-roaming animal. It sits beside a Character, a Destructible and a Selectable and drives
// the character through a small state machine: it wanders round where it started, notices a
// threat, and by temperament flees from it or attacks it, giving up once the threat is far.
// Far from the camera a wandering animal switches itself off.
#include <glm/vec3.hpp>

#include "engine/assets/Enum.h"
#include "engine/assets/Field.h"
#include "engine/core/Ref.h"
#include "game/creatures/Animal.h"

namespace tw::engine {
class Object;
}  // namespace tw::engine

namespace tw {

class PlayerCharacter;

// The numbers are written in templates; never renumber.
enum class AnimalState {
  Wander = 0,
  Alerted = 2,
  Escape = 4,
  Attack = 6,
  MoveTo = 10,
  Dead = 20,
};
TW_ENUM(AnimalState, Wander, Alerted, Escape, Attack, MoveTo, Dead)

enum class AnimalBehavior {
  None = 0,            // no behaviour at all
  Escape = 5,          // notices threats and flees
  PassiveEscape = 10,  // flees once hurt
  PassiveDefense = 15, // fights back once hurt
  Aggressive = 20,     // notices threats and attacks
  VeryAggressive = 25, // attacks and never gives a chase up for distance
};
TW_ENUM(AnimalBehavior, None, Escape, PassiveEscape, PassiveDefense, Aggressive, VeryAggressive)

class AnimalWild : public Animal {
 public:
  static constexpr float kLureInterest = 8.0f;
  static constexpr float kLureNear = 4.0f;    // below this interest the target circles the lure itself
  static constexpr float kLureReset = 0.2f;   // at or below this the interest starts again

  // ---- designer fields
  float wander_speed = 2.0f;
  float run_speed = 5.0f;
  float wander_range = 10.0f;
  float wander_interval = 10.0f;
  float detect_range = 5.0f;
  float detect_angle = 360.0f;
  float detect_360_range = 1.0f;
  float reaction_time = 0.5f;
  float action_duration = 10.0f;
  AnimalBehavior behavior = AnimalBehavior::None;

  // ---- run-time state (the rest is Animal's)
  AnimalState state = AnimalState::Wander;
  engine::Ref<PlayerCharacter> player_target;
  engine::Ref<Destructible> attack_target;
  float lure_interest = kLureInterest;
  bool force_action = false;

  // ---- outside orders (scripting and integrations; the game reaches an animal by hurting it)
  void AttackTarget(PlayerCharacter* target);
  void AttackTarget(Destructible* target);
  void EscapeTarget(PlayerCharacter* target);
  void EscapeTarget(Destructible* target);
  void MoveToTarget(glm::vec3 pos, bool run);
  void StopAction();
  void ChangeState(AnimalState new_state);

  // ---- queries
  bool HasAttackBehavior() const;
  bool HasEscapeBehavior() const;
  bool HasThreat() const;
  engine::Object* GetThreat() const;
  bool IsDead() const;
  AnimalState GetState() const { return state; }

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("wander_speed", &AnimalWild::wander_speed, {0, 1000})
        .Field("run_speed", &AnimalWild::run_speed, {0, 1000})
        .Field("wander_range", &AnimalWild::wander_range, {0, 10000})
        .Field("wander_interval", &AnimalWild::wander_interval, {0, 3600})
        .Field("detect_range", &AnimalWild::detect_range, {0, 10000})
        .Field("detect_angle", &AnimalWild::detect_angle, {0, 360})
        .Field("detect_360_range", &AnimalWild::detect_360_range, {0, 10000})
        .Field("reaction_time", &AnimalWild::reaction_time, {0, 3600})
        .Field("action_duration", &AnimalWild::action_duration, {0, 3600})
        .Field("behavior", &AnimalWild::behavior);
  }

 protected:
  bool IsIdleState() const override { return state == AnimalState::Wander || state == AnimalState::Dead; }
  float ActiveRange() const override { return detect_range; }

 private:
  void UpdateSlow();
  // The nearest qualifying threat closer than range becomes the threat; false when none.
  bool DetectThreat(float range, bool anyside);
  void ReactToThreat();
  void FindWanderTarget();
  void OnTakeDamage();
  void OnKill();
  void ClearThreat();
};

}  // namespace tw
