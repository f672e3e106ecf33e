#pragma once
// Puts the cell's whole stack onto a fixed stack of the same item (a woodpile), which may then
// hold more than its usual maximum.
#include "game/content/MAction.h"

namespace tw {

class ActionItemStack : public MAction {
 public:
  using MAction::CanDoAction;
  using MAction::DoAction;
  bool CanDoAction(PlayerCharacter* character, ItemSlot* slot, Selectable* select) const override;
  void DoAction(PlayerCharacter* character, ItemSlot* slot, Selectable* select) const override;

  template <class F>
  static void Describe(F& f) {
    MAction::Describe(f);
  }
};

}  // namespace tw
