#pragma once
// Breaking an object on arrival at it (a scarecrow, a fence): it dies with its loot half a
// second after the choice, wherever the character goes meanwhile.
#include <string>

#include "engine/assets/Field.h"
#include "game/content/AAction.h"

namespace tw {

class ActionDestroy : public AAction {
 public:
  static constexpr float kDuration = 0.5f;

  std::string animation;  // played toward the object

  using AAction::CanDoAction;
  using AAction::DoAction;
  bool CanDoAction(PlayerCharacter* character, Selectable* select) const override;
  void DoAction(PlayerCharacter* character, Selectable* select) const override;

  template <class F>
  static void Describe(F& f) {
    SAction::Describe(f);
    f.Field("animation", &ActionDestroy::animation);
  }
};

}  // namespace tw
