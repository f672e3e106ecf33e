#pragma once
// Cutting a plant back to its first stage on arrival at it (grass, wheat stubble).
#include "game/content/AAction.h"

namespace tw {

class ActionCutPlant : public AAction {
 public:
  static constexpr float kDuration = 0.5f;

  using AAction::CanDoAction;
  using AAction::DoAction;
  bool CanDoAction(PlayerCharacter* character, Selectable* select) const override;
  void DoAction(PlayerCharacter* character, Selectable* select) const override;

  template <class F>
  static void Describe(F& f) {
    SAction::Describe(f);
  }
};

}  // namespace tw
