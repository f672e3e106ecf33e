#pragma once
// Equips the cell's item; from a cell of the equipment, takes it off again, and its button
// says so (unequip_title).
#include <string>

#include "game/content/SAction.h"

namespace tw {

class ActionEquip : public SAction {
 public:
  std::string unequip_title = "Unequip";

  using SAction::CanDoAction;
  using SAction::DoAction;
  bool CanDoAction(PlayerCharacter* character, ItemSlot* slot) const override;
  void DoAction(PlayerCharacter* character, ItemSlot* slot) const override;
  std::string GetTitle(PlayerCharacter* character, ItemSlot* slot) const override;

  template <class F>
  static void Describe(F& f) {
    SAction::Describe(f);
    f.Field("unequip_title", &ActionEquip::unequip_title);
  }
};

}  // namespace tw
