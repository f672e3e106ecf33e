#pragma once
// Gets on a mount (a creature with an AnimalRide).
#include "engine/assets/Field.h"
#include "game/content/SAction.h"

namespace tw {

class ActionRide : public SAction {
 public:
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
