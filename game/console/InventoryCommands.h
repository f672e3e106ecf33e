#pragma once
// Console commands on what the player carries: `give` and `take`.
#include "game/console/ConsoleAnswer.h"

namespace tw {

class ConsoleArgs;

class InventoryCommands {
 public:
  static constexpr int kMaxCount = 999;

  static ConsoleAnswer Give(const ConsoleArgs& args);
  static ConsoleAnswer Take(const ConsoleArgs& args);
};

}  // namespace tw
