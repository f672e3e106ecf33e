#pragma once
// Halves the cell's stack: the new half goes to the first empty cell that can take it.
#include "game/content/SAction.h"

namespace tw {

class ActionSplit : public SAction {
 public:
  using SAction::CanDoAction;
  using SAction::DoAction;
  bool CanDoAction(PlayerCharacter* character, ItemSlot* slot) const override;
  void DoAction(PlayerCharacter* character, ItemSlot* slot) const override;

  template <class F>
  static void Describe(F& f) {
    SAction::Describe(f);
  }
};

}  // namespace tw
