#pragma once
// Sets a sprung trap again; offered only on a trap that is not armed.
#include "game/content/SAction.h"

namespace tw {

class ActionSetTrap : public SAction {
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
