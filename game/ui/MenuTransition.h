#pragma once
// What the load and new-game entries of the menus do: fade to black, give the fade a second,
// then load a save or start a new game, which loads the scene again.
#include <string>

#include "engine/core/Routine.h"

namespace tw {

class UISlot;

struct MenuTransition {
  static constexpr float kWait = 1.0f;

  static engine::Routine Load(std::string filename);  // empty: the last save
  static engine::Routine NewGame();
  // The click of the interface, on the "UI" channel.
  static void PlayClick();
};

}  // namespace tw
