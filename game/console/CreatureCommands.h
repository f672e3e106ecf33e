#pragma once
// Console commands on the creatures: `creatures`.
#include <string>

#include "game/console/ConsoleAnswer.h"

namespace tw {

class Character;
class ConsoleArgs;

class CreatureCommands {
 public:
  // One line per creature of the scene, in the order they came: content, uid, state, position.
  static ConsoleAnswer Creatures(const ConsoleArgs& args);
  // The state of whichever behaviour drives it ("Wander", "Follow"...), or of its core alone.
  static std::string StateOf(const Character& character);
};

}  // namespace tw
