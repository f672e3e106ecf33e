#pragma once
// Picks a placed construction (a chest, a scarecrow) back up as the item it was built from,
// keeping its wear and its unique id.
#include "game/content/SAction.h"

namespace tw {

class ActionTake : public SAction {
 public:
  using SAction::DoAction;
  void DoAction(PlayerCharacter* character, Selectable* select) const override;

  template <class F>
  static void Describe(F& f) {
    SAction::Describe(f);
  }
};

}  // namespace tw
