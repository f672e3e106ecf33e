#pragma once

#include <glm/vec3.hpp>

namespace tw::engine {
class Object;
class Runtime;
}

namespace tw::bench {

// A farm the size of the bundled one, built in code: a 100 x 100 ground, a house, a fenced
// field with a gate, trees, rocks, crops (triggers) and odd crates, and the player.
struct FarmScene {
  static constexpr glm::vec3 kPlayerFeet{0.0f, 0.0f, 0.0f};
  static constexpr glm::vec3 kFarCornerA{-45.0f, 0.0f, -45.0f};
  static constexpr glm::vec3 kFarCornerB{45.0f, 0.0f, 45.0f};

  // Fills the runtime's scene; returns the player.
  static engine::Object& Build(engine::Runtime& rt);
};

}  // namespace tw::bench
