#pragma once
// Console commands on the stations and containers: `open`.
#include "game/console/ConsoleAnswer.h"

namespace tw {

class ConsoleArgs;

class StationCommands {
 public:
  // The nearest chest or mixing pot whose use range the player stands in, opened as using it
  // opens it, or the crafting station whose categories the player crafts from there, in the
  // crafting panel.
  static ConsoleAnswer Open(const ConsoleArgs& args);
};

}  // namespace tw
