#pragma once
// Opens a shopkeeper's shop on arrival at it.
#include "game/content/AAction.h"

namespace tw {

class ActionShop : public AAction {
 public:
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
