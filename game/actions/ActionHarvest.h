#pragma once
// Picking a plant's fruit on arrival at it.
#include "engine/assets/Field.h"
#include "game/content/AAction.h"

namespace tw {

class ActionHarvest : public AAction {
 public:
  float energy = 1.0f;  // needed and spent

  static constexpr float kDuration = 0.5f;

  using AAction::CanDoAction;
  using AAction::DoAction;
  bool CanDoAction(PlayerCharacter* character, Selectable* select) const override;
  void DoAction(PlayerCharacter* character, Selectable* select) const override;

  template <class F>
  static void Describe(F& f) {
    SAction::Describe(f);
    f.Field("energy", &ActionHarvest::energy, {0, 10000});
  }
};

}  // namespace tw
