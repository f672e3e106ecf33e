#pragma once
// Console commands on the game as a whole: the clock (`time`, `sleep`) and the save files
// (`save`, `load`), the graphics quality and screenshots.
#include "game/console/ConsoleAnswer.h"

namespace tw {

class ConsoleArgs;

class GameCommands {
 public:
  static ConsoleAnswer Time(const ConsoleArgs& args);
  static ConsoleAnswer Sleep(const ConsoleArgs& args);
  static ConsoleAnswer Save(const ConsoleArgs& args);
  static ConsoleAnswer Load(const ConsoleArgs& args);
  static ConsoleAnswer Quality(const ConsoleArgs& args);
  static ConsoleAnswer Screenshot(const ConsoleArgs& args);
};

}  // namespace tw
