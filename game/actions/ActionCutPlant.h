#pragma once
// Cutting a plant back to its first stage (grass, wheat stubble). It undoes the plant's growth,
// so it is a menu action the player chooses, never one that runs by itself when the plant is
// used.
#include "game/content/SAction.h"

namespace tw {

class ActionCutPlant : public SAction {
 public:
  static constexpr float kDuration = 0.5f;

  using SAction::CanDoAction;
  using SAction::DoAction;
  bool CanDoAction(PlayerCharacter* character, Selectable* select) const override;
  void DoAction(PlayerCharacter* character, Selectable* select) const override;

  template <class F>
  static void Describe(F& f) {
    SAction::Describe(f);
  }
};

}  // namespace tw
