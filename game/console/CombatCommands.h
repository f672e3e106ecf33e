#pragma once
// Console commands on fighting and dying: `kill`, `hit` and `god`.
#include "game/console/ConsoleAnswer.h"

namespace tw {

class ConsoleArgs;

class CombatCommands {
 public:
  static constexpr int kMaxDamage = 1000000;

  static ConsoleAnswer Kill(const ConsoleArgs& args);
  static ConsoleAnswer Hit(const ConsoleArgs& args);
  static ConsoleAnswer God(const ConsoleArgs& args);
};

}  // namespace tw
