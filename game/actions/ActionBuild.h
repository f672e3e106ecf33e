#pragma once
// Places the construction or creature the cell's item stands for through placement, spending
// one unit once it stands.
#include "game/content/SAction.h"

namespace tw {

class ActionBuild : public SAction {
 public:
  using SAction::DoAction;
  void DoAction(PlayerCharacter* character, ItemSlot* slot) const override;

  template <class F>
  static void Describe(F& f) {
    SAction::Describe(f);
  }
};

}  // namespace tw
