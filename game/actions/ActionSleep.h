#pragma once
// Lying down on a bed for a while: the game runs sleep_speed_mult times faster and every game
// hour asleep adds its gains to health, energy, hunger and happiness, until the sleeper walks
// off, acts, eats or is hurt. (Sleeping through to the morning is ActionSleepDay.)
#include "game/content/SAction.h"

namespace tw {

class ActionSleep : public SAction {
 public:
  float sleep_hp_hour = 0.0f;
  float sleep_energy_hour = 0.0f;
  float sleep_hunger_hour = 0.0f;
  float sleep_hapiness_hour = 0.0f;
  float sleep_speed_mult = 8.0f;

  using SAction::DoAction;
  void DoAction(PlayerCharacter* character, Selectable* select) const override;

  template <class F>
  static void Describe(F& f) {
    SAction::Describe(f);
    f.Field("sleep_hp_hour", &ActionSleep::sleep_hp_hour, {-1e4, 1e4})
        .Field("sleep_energy_hour", &ActionSleep::sleep_energy_hour, {-1e4, 1e4})
        .Field("sleep_hunger_hour", &ActionSleep::sleep_hunger_hour, {-1e4, 1e4})
        .Field("sleep_hapiness_hour", &ActionSleep::sleep_hapiness_hour, {-1e4, 1e4})
        .Field("sleep_speed_mult", &ActionSleep::sleep_speed_mult, {0.01, 1000});
  }
};

}  // namespace tw
