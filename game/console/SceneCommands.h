#pragma once
// Console commands on the scenes of the world: going to another one (`scene`) and the resources
// waiting to grow back (`regrowth`).
#include "game/console/ConsoleAnswer.h"

namespace tw {

class ConsoleArgs;

class SceneCommands {
 public:
  static ConsoleAnswer Scene(const ConsoleArgs& args);
  static ConsoleAnswer Regrowth(const ConsoleArgs& args);
};

}  // namespace tw
