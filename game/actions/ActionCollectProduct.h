#pragma once
// Takes what a farm animal holds for collection (AnimalLivestock with CollectAction), by hand.
#include "engine/assets/Field.h"
#include "game/content/SAction.h"

namespace tw {

class ActionCollectProduct : public SAction {
 public:
  static constexpr float kDuration = 0.5f;

  using SAction::CanDoAction;
  using SAction::DoAction;
  bool CanDoAction(PlayerCharacter* character, Selectable* select) const override;
  void DoAction(PlayerCharacter* character, Selectable* select) const override;

  template <class F>
  static void Describe(F& f) {
    SAction::Describe(f);
  }
};

}  // namespace tw
