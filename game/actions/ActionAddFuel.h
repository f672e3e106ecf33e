#pragma once
// Puts one unit of the cell's item (wood) on a fire pit: the fire burns the pit's wood_add_fuel
// hours longer, and an extinguished one lights again.
#include "game/content/MAction.h"

namespace tw {

class ActionAddFuel : public MAction {
 public:
  using MAction::CanDoAction;
  using MAction::DoAction;
  void DoAction(PlayerCharacter* character, ItemSlot* slot, Selectable* select) const override;

  template <class F>
  static void Describe(F& f) {
    MAction::Describe(f);
  }
};

}  // namespace tw
