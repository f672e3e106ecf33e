#pragma once
// Picks a placed construction (a chest, a scarecrow) or a tamed creature (a chick, the dog) back
// up as the item it was made from, keeping its wear and its unique id.
#include "game/content/SAction.h"

namespace tw {

class PlayerCharacterInventory;

class ActionTake : public SAction {
 public:
  using SAction::DoAction;
  void DoAction(PlayerCharacter* character, Selectable* select) const override;

  template <class F>
  static void Describe(F& f) {
    SAction::Describe(f);
  }

 private:
  static void TakeCharacter(PlayerCharacterInventory* items, Selectable* select);
};

}  // namespace tw
