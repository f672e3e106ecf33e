#pragma once
// Coins in a cell turn into the player's gold as soon as a panel shows them.
#include "game/content/AAction.h"

namespace tw {

class ActionGoldCoin : public AAction {
 public:
  using AAction::DoAction;
  void DoAction(PlayerCharacter* character, ItemSlot* slot) const override;

  template <class F>
  static void Describe(F& f) {
    AAction::Describe(f);
  }
};

}  // namespace tw
