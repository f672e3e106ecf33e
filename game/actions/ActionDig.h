#pragma once
// "Dig" on the equipped shovel: digs up the nearest buried treasure around the character, or
// else pulls up the nearest plant with its loot.
#include "engine/assets/Field.h"
#include "game/content/SAction.h"

namespace tw {

class ActionDig : public SAction {
 public:
  static constexpr float kDuration = 1.5f;

  float dig_range = 2.0f;
  float energy = 1.0f;  // needed and spent

  using SAction::CanDoAction;
  using SAction::DoAction;
  bool CanDoAction(PlayerCharacter* character, ItemSlot* slot) const override;
  void DoAction(PlayerCharacter* character, ItemSlot* slot) const override;

  template <class F>
  static void Describe(F& f) {
    SAction::Describe(f);
    f.Field("dig_range", &ActionDig::dig_range).Field("energy", &ActionDig::energy);
  }
};

}  // namespace tw
