#pragma once
// Digging up a buried treasure on arrival at it, with a tool of required_item in hand.
#include "engine/assets/Field.h"
#include "game/content/AAction.h"
#include "game/content/GroupData.h"

namespace tw {

class ActionDigAuto : public AAction {
 public:
  static constexpr float kDuration = 1.5f;

  const GroupData* required_item = nullptr;
  float energy = 1.0f;  // needed and spent

  using AAction::CanDoAction;
  using AAction::DoAction;
  bool CanDoAction(PlayerCharacter* character, Selectable* select) const override;
  void DoAction(PlayerCharacter* character, Selectable* select) const override;

  template <class F>
  static void Describe(F& f) {
    SAction::Describe(f);
    f.Field("required_item", &ActionDigAuto::required_item).Field("energy", &ActionDigAuto::energy);
  }
};

}  // namespace tw
