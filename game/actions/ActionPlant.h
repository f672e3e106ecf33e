#pragma once
// Sowing the seed of the cell through placement: the unit and the energy are spent once the
// plant stands.
#include "engine/assets/Field.h"
#include "game/content/SAction.h"

namespace tw {

class ActionPlant : public SAction {
 public:
  float energy = 2.0f;  // needed and spent

  using SAction::CanDoAction;
  using SAction::DoAction;
  bool CanDoAction(PlayerCharacter* character, ItemSlot* slot) const override;
  void DoAction(PlayerCharacter* character, ItemSlot* slot) const override;

  template <class F>
  static void Describe(F& f) {
    SAction::Describe(f);
    f.Field("energy", &ActionPlant::energy, {0, 10000});
  }
};

}  // namespace tw
