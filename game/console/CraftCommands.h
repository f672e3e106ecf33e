#pragma once
// Console commands of the player's crafting: `craft` (as the crafting panel's craft button) and
// `build` (as build mode confirming a spot).
#include <string>
#include <vector>

#include "game/console/ConsoleAnswer.h"

namespace tw {

class ConsoleArgs;
class CraftData;
class PlayerCharacterCraft;

class CraftCommands {
 public:
  static ConsoleAnswer Craft(const ConsoleArgs& args);
  static ConsoleAnswer Build(const ConsoleArgs& args);

  // Why the player cannot make the recipe now, one phrase per missing part (its ingredients and
  // fillers, what it requires, the station it needs, the energy); empty when it can.
  static std::vector<std::string> Missing(const PlayerCharacterCraft& craft, const CraftData& recipe);
};

}  // namespace tw
