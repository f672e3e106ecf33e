#pragma once
// The console's own commands: `help` and `list` of the content ids.
#include "game/console/ConsoleAnswer.h"

namespace tw {

class ConsoleArgs;

class HelpCommands {
 public:
  static ConsoleAnswer Help(const ConsoleArgs& args);
  static ConsoleAnswer List(const ConsoleArgs& args);
};

}  // namespace tw
