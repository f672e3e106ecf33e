#pragma once
// Fills the cell's empty container (a bottle) with what a farm animal holds for collection
// (milk): the container is spent and the animal's product is given.
#include "engine/assets/Field.h"
#include "game/content/MAction.h"

namespace tw {

class ActionCollectProductFill : public MAction {
 public:
  static constexpr float kDuration = 0.5f;

  using MAction::CanDoAction;
  using MAction::DoAction;
  bool CanDoAction(PlayerCharacter* character, ItemSlot* slot, Selectable* select) const override;
  void DoAction(PlayerCharacter* character, ItemSlot* slot, Selectable* select) const override;

  template <class F>
  static void Describe(F& f) {
    MAction::Describe(f);
  }
};

}  // namespace tw
