#pragma once
// Tilling the ground in front of the player with the equipped hoe.
#include "engine/assets/Field.h"
#include "game/content/SAction.h"

namespace tw {

class ActionHoe : public SAction {
 public:
  float hoe_range = 1.0f;  // how far in front of the character the ground is hoed

  using SAction::CanDoAction;
  using SAction::DoAction;
  bool CanDoAction(PlayerCharacter* character, ItemSlot* slot) const override;
  void DoAction(PlayerCharacter* character, ItemSlot* slot) const override;

  template <class F>
  static void Describe(F& f) {
    SAction::Describe(f);
    f.Field("hoe_range", &ActionHoe::hoe_range, {0, 100});
  }
};

}  // namespace tw
