#pragma once
// Watering a plant or a soil tile with the equipped watering tool, on arrival at it.
#include "engine/assets/Field.h"
#include "game/content/AAction.h"
#include "game/content/GroupData.h"

namespace tw {

class ActionWaterPlant : public AAction {
 public:
  const GroupData* required_item = nullptr;  // the watering tool's group
  float energy = 1.0f;                       // needed and spent

  static constexpr float kDuration = 1.0f;

  using AAction::CanDoAction;
  using AAction::DoAction;
  bool CanDoAction(PlayerCharacter* character, Selectable* select) const override;
  void DoAction(PlayerCharacter* character, Selectable* select) const override;

  template <class F>
  static void Describe(F& f) {
    SAction::Describe(f);
    f.Field("required_item", &ActionWaterPlant::required_item).Field("energy", &ActionWaterPlant::energy, {0, 10000});
  }
};

}  // namespace tw
