#pragma once
// What the commands act on, found the way the game finds it: the first player, the current
// save data, the scene's game manager, content by id and the ground under a point. Each getter
// refuses (throws ConsoleStop) when its part is not there, so a command can simply ask.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace tw {

class CraftData;
class ItemData;
class PlayerCharacter;
class PlayerData;
class TheGame;

class ConsoleWorld {
 public:
  static PlayerCharacter& Player();
  static PlayerData& SaveData();
  static TheGame& Game();

  // Content by id; refused with a close id as a hint when there is one.
  static const ItemData& Item(const std::string& id);
  static const CraftData& Content(const std::string& id);

  // The first surface of the player's ground layers straight below (x, z), from a kilometre up
  // to a kilometre down; the player itself is not one.
  static bool GroundAt(float x, float z, glm::vec3& ground);

  // "x 1.5 y 0.0 z -3.2"
  static std::string Position(glm::vec3 p);
  // "did you mean bread?" for the known id closest to a mistyped one; empty when none is close.
  static std::string Hint(const std::string& typed, const std::vector<std::string>& known);
};

}  // namespace tw
