#pragma once
// Fishes one item out of the object's item provider (a fishing spot) with a rod of group
// fishing_rod in hand.
#include "game/content/GroupData.h"
#include "game/content/SAction.h"

namespace tw {

class ActionFish : public SAction {
 public:
  const GroupData* fishing_rod = nullptr;

  using SAction::CanDoAction;
  using SAction::DoAction;
  bool CanDoAction(PlayerCharacter* character, Selectable* select) const override;
  void DoAction(PlayerCharacter* character, Selectable* select) const override;

  template <class F>
  static void Describe(F& f) {
    SAction::Describe(f);
    f.Field("fishing_rod", &ActionFish::fishing_rod);
  }
};

}  // namespace tw
