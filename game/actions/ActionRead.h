#pragma once
// Reading: a sign or book in the world shows its ReadObject's title and text, an item its own
// title and description, in the text reading panel (panel 0).
#include "game/content/SAction.h"

namespace tw {

class ActionRead : public SAction {
 public:
  using SAction::DoAction;
  void DoAction(PlayerCharacter* character, Selectable* select) const override;
  void DoAction(PlayerCharacter* character, ItemSlot* slot) const override;

  template <class F>
  static void Describe(F& f) {
    SAction::Describe(f);
  }
};

}  // namespace tw
