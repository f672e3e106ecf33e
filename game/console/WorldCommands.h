#pragma once
// Console commands on places in the world: `tp`, `where` and `spawn`.
#include "game/console/ConsoleAnswer.h"

namespace tw {

class ConsoleArgs;

class WorldCommands {
 public:
  static constexpr float kMaxCoordinate = 100000.0f;
  static constexpr float kSpawnDistance = 2.0f;  // in front of the player

  static ConsoleAnswer Teleport(const ConsoleArgs& args);
  static ConsoleAnswer Where(const ConsoleArgs& args);
  static ConsoleAnswer Spawn(const ConsoleArgs& args);
};

}  // namespace tw
