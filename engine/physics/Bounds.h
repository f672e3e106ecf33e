#pragma once

#include <glm/vec3.hpp>

namespace tw::engine {

// An axis-aligned box in world space.
struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};

  glm::vec3 Center() const { return (min + max) * 0.5f; }
  glm::vec3 Extents() const { return (max - min) * 0.5f; }
  glm::vec3 Size() const { return max - min; }
};

}  // namespace tw::engine
