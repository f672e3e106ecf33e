#pragma once
// Using the object (a gate, a path's end) takes the player to another scene.
#include <string>

#include "game/content/AAction.h"

namespace tw {

class ActionScene : public AAction {
 public:
  std::string scene;
  int entry_index = 0;  // the entry point of that scene the player arrives at

  using AAction::DoAction;
  void DoAction(PlayerCharacter* character, Selectable* select) const override;

  template <class F>
  static void Describe(F& f) {
    AAction::Describe(f);
    f.Field("scene", &ActionScene::scene).Field("entry_index", &ActionScene::entry_index);
  }
};

}  // namespace tw
