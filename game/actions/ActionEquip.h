#pragma once
// Equips the cell's item; from a cell of the equipment, takes it off again.
#include "game/content/SAction.h"

namespace tw {

class ActionEquip : public SAction {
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
