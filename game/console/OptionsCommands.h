#pragma once
// Console commands on this machine's options: the key bindings (`bind`, `bindings`) and the
// interface scale (`uiscale`). They change what the options panel changes, and are kept the same
// way.
#include "game/console/ConsoleAnswer.h"

namespace tw {

class ConsoleArgs;

class OptionsCommands {
 public:
  static ConsoleAnswer Bind(const ConsoleArgs& args);
  static ConsoleAnswer ListBindings(const ConsoleArgs& args);
  static ConsoleAnswer UIScale(const ConsoleArgs& args);
};

}  // namespace tw
