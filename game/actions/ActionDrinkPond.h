#pragma once
// Drinks from the object (a pond): after a short take it adds to health, energy, hunger and
// happiness. Thirst is left alone; the designers pick what pond water does.
#include "game/content/SAction.h"

namespace tw {

class ActionDrinkPond : public SAction {
 public:
  static constexpr float kDuration = 0.5f;  // seconds

  float drink_hp = 0.0f;
  float drink_energy = 0.0f;
  float drink_hunger = 0.0f;
  float drink_happy = 0.0f;

  using SAction::DoAction;
  void DoAction(PlayerCharacter* character, Selectable* select) const override;

  template <class F>
  static void Describe(F& f) {
    SAction::Describe(f);
    f.Field("drink_hp", &ActionDrinkPond::drink_hp)
        .Field("drink_energy", &ActionDrinkPond::drink_energy)
        .Field("drink_hunger", &ActionDrinkPond::drink_hunger)
        .Field("drink_happy", &ActionDrinkPond::drink_happy);
  }
};

}  // namespace tw
