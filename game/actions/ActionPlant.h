#pragma once
// Sowing the seed of the cell through placement: the unit and the energy are spent once the
// plant stands.
#include <glm/vec3.hpp>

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
  // Sows one seed of the slot at pos (a row's tile) without placement: true when the plant stands
  // and was paid for.
  bool SowAt(PlayerCharacter* character, ItemSlot* slot, glm::vec3 pos) const;

  template <class F>
  static void Describe(F& f) {
    SAction::Describe(f);
    f.Field("energy", &ActionPlant::energy, {0, 10000});
  }
};

}  // namespace tw
