#pragma once
// Console commands on the player's record: `gold` and `attr`.
#include "game/console/ConsoleAnswer.h"

namespace tw {

class ConsoleArgs;

class PlayerCommands {
 public:
  static constexpr int kMaxGoldChange = 1000000;
  static constexpr float kMaxAttribute = 1000000.0f;

  static ConsoleAnswer Gold(const ConsoleArgs& args);
  static ConsoleAnswer Attr(const ConsoleArgs& args);
};

}  // namespace tw
