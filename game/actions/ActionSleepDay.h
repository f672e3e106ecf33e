#pragma once
// Sleeping through to the next morning (a bed, the house).
#include "game/content/SAction.h"

namespace tw {

class ActionSleepDay : public SAction {
 public:
  using SAction::DoAction;
  void DoAction(PlayerCharacter* character, Selectable* select) const override;

  template <class F>
  static void Describe(F& f) {
    SAction::Describe(f);
  }
};

}  // namespace tw
