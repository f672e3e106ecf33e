#pragma once
// A tamed companion (the dog). Beside a Character it follows the nearest player, goes for
// enemies near it and digs up buried treasure, each as its settings allow.
#include <string>

#include <glm/vec3.hpp>

#include "engine/assets/Enum.h"
#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace tw::engine {
class Animator;
class Object;
}  // namespace tw::engine

namespace tw {

class Character;
class Destructible;
class PlayerCharacter;

// The numbers are written in templates; never renumber.
enum class PetState {
  Idle = 0,
  Follow = 2,
  Attack = 5,
  Dig = 8,
  Pet = 10,
  MoveTo = 15,
  Dead = 20,
};
TW_ENUM(PetState, Idle, Follow, Attack, Dig, Pet, MoveTo, Dead)

class Pet : public engine::Component {
 public:
  static constexpr float kDigReach = 1.0f;
  static constexpr float kDigDelay = 1.0f;
  static constexpr float kDigGiveUp = 10.0f;
  // A custom value of the save under its uid: it had a player to follow, so after a scene change
  // it goes after the player again from wherever the player comes in.
  static constexpr const char* kFollowSuffix = "_follow";
  // Set under its uid while it goes through a gate with the player: it arrives beside them.
  static constexpr const char* kTravelSuffix = "_travel";
  // A pet following a player this close goes with them through a gate.
  static constexpr float kTravelRange = 20.0f;

  // ---- designer fields
  float follow_range = 3.0f;
  float detect_range = 5.0f;
  float action_duration = 10.0f;
  bool can_attack = false;
  bool can_dig = false;

  // ---- callbacks
  engine::Event<> onAttack;
  engine::Event<> onDamaged;
  engine::Event<> onDeath;

  // ---- found at creation and run-time state
  PetState state = PetState::Idle;
  engine::Ref<Character> character;
  engine::Ref<Destructible> destruct;
  glm::vec3 start_pos{0.0f};
  engine::Ref<engine::Animator> animator;
  engine::Ref<PlayerCharacter> player_target;
  engine::Ref<Destructible> attack_target;
  engine::Ref<engine::Object> action_target;
  float state_timer = 0.0f;
  bool force_action = false;

  // ---- outside orders (scripting and integrations)
  void PetPet(PlayerCharacter* player);
  void AttackTarget(Destructible* target);
  void MoveToTarget(glm::vec3 pos);
  void StopAction();
  void ChangeState(PetState new_state);

  // ---- queries
  bool HasFollowTarget() const { return static_cast<bool>(player_target); }
  bool PlayerIsFar(float distance) const;
  bool IsDead() const;
  bool IsMoving() const;
  PetState GetState() const { return state; }
  const std::string& GetUID() const;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("follow_range", &Pet::follow_range, {0, 1000})
        .Field("detect_range", &Pet::detect_range, {0, 10000})
        .Field("action_duration", &Pet::action_duration, {0, 3600})
        .Field("can_attack", &Pet::can_attack)
        .Field("can_dig", &Pet::can_dig);
  }

 private:
  void UpdateIdle();
  void StartFollowing(PlayerCharacter* player);
  bool FollowedBefore() const;
  void GoAlong(const std::string& scene);
  void ArriveBeside(PlayerCharacter& player);
  void UpdateFollow();
  void UpdateDig();
  void UpdateAttack();
  void FindAction();
  engine::Routine DigRoutine(engine::Ref<engine::Object> spot);

  bool arriving_ = false;
  bool dig_started_ = false;
  bool dig_done_ = false;
  engine::RoutineHandle dig_routine_;
};

}  // namespace tw
