#pragma once
// Eats one unit of the cell's food or drink.
#include "game/content/SAction.h"

namespace tw {

class ActionEat : public SAction {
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
