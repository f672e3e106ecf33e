#pragma once
// Puts the cell's whole stack on the ground at the player's feet.
#include "game/content/SAction.h"

namespace tw {

class ActionDrop : public SAction {
 public:
  using SAction::DoAction;
  void DoAction(PlayerCharacter* character, ItemSlot* slot) const override;

  template <class F>
  static void Describe(F& f) {
    SAction::Describe(f);
  }
};

}  // namespace tw
