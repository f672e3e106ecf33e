#pragma once
// "Attack" in an object's menu: the character walks to the object and strikes it.
#include "game/content/SAction.h"

namespace tw {

class ActionAttack : public SAction {
 public:
  using SAction::DoAction;
  void DoAction(PlayerCharacter* character, Selectable* select) const override;

  template <class F>
  static void Describe(F& f) {
    SAction::Describe(f);
  }
};

}  // namespace tw
