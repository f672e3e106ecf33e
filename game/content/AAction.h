#pragma once
// An automatic action: runs by itself when its object is used or its item slot is selected.
#include "game/content/SAction.h"

namespace tw {

class AAction : public SAction {
 public:
  void DoAction(PlayerCharacter* character, Selectable* select) const override;
  bool CanDoAction(PlayerCharacter* character, Selectable* select) const override;
  using SAction::CanDoAction;
  using SAction::DoAction;

 protected:
  AAction() = default;
};

}  // namespace tw
