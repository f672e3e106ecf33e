#pragma once
// What the content catalogue asks of the world: counting, listing and creating the objects made
// from a content record. The world-object registry fills these in when it is loaded; until then
// counts are 0, lists are empty and nothing is created.
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

namespace tw::engine {
class Object;
}

namespace tw {

class CraftData;
class PlayerCharacter;

struct CraftWorld {
  // Live objects of exactly that content strictly within range of pos.
  std::function<int(const CraftData* data, glm::vec3 pos, float range)> count_in_radius;
  // Every world object of exactly that content.
  std::function<std::vector<engine::Object*>(const CraftData* data)> all_objects_of;
  // A new finished object of the content's kind at pos; null for none.
  std::function<engine::Object*(const CraftData* data, glm::vec3 pos, PlayerCharacter* owner)> create;
};

}  // namespace tw
