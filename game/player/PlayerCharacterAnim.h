#pragma once
// The body's animations follow the player: this component owns the names of the animator's
// parameters, sets the state ones (moving, sleeping, ...) every frame and fires the event ones
// (take, hoe, water, ...) when they happen. Without an animator on the body or below it, it
// switches itself off.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace tw {

class PlayerCharacter;

class PlayerCharacterAnim : public engine::Component {
 public:
  // ---- parameter names
  std::string move_anim = "Move";    // bool
  std::string move_side_x = "MoveX";  // float: sideways part of the walk relative to the facing
  std::string move_side_z = "MoveZ";  // float: forward part
  std::string attack_anim = "Attack";
  std::string take_anim = "Take";
  std::string craft_anim = "Craft";  // bool
  std::string build_anim = "Build";
  std::string damaged_anim = "Damaged";
  std::string death_anim = "Death";
  std::string sleep_anim = "Sleep";  // bool
  std::string fish_anim = "Fish";    // bool
  std::string dig_anim = "Dig";
  std::string water_anim = "Water";
  std::string hoe_anim = "Hoe";
  std::string ride_anim = "Ride";  // bool

  engine::Ref<PlayerCharacter> character;
  engine::Ref<engine::Animator> animator;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("move_anim", &PlayerCharacterAnim::move_anim)
        .Field("move_side_x", &PlayerCharacterAnim::move_side_x)
        .Field("move_side_z", &PlayerCharacterAnim::move_side_z)
        .Field("attack_anim", &PlayerCharacterAnim::attack_anim)
        .Field("take_anim", &PlayerCharacterAnim::take_anim)
        .Field("craft_anim", &PlayerCharacterAnim::craft_anim)
        .Field("build_anim", &PlayerCharacterAnim::build_anim)
        .Field("damaged_anim", &PlayerCharacterAnim::damaged_anim)
        .Field("death_anim", &PlayerCharacterAnim::death_anim)
        .Field("sleep_anim", &PlayerCharacterAnim::sleep_anim)
        .Field("fish_anim", &PlayerCharacterAnim::fish_anim)
        .Field("dig_anim", &PlayerCharacterAnim::dig_anim)
        .Field("water_anim", &PlayerCharacterAnim::water_anim)
        .Field("hoe_anim", &PlayerCharacterAnim::hoe_anim)
        .Field("ride_anim", &PlayerCharacterAnim::ride_anim);
  }

 private:
  void Fire(const std::string& name);
  std::string AttackName(bool ranged) const;
};

}  // namespace tw
