#pragma once
#include <glm/glm.hpp>

namespace tw::engine {

// An axis-aligned box. An empty box has min > max, so growing it by a first point works.
struct Bounds {
  glm::vec3 min{1e30f};
  glm::vec3 max{-1e30f};

  bool IsEmpty() const { return min.x > max.x; }
  glm::vec3 Center() const { return (min + max) * 0.5f; }
  glm::vec3 Size() const { return IsEmpty() ? glm::vec3(0.0f) : max - min; }
  void Grow(const glm::vec3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
};

}  // namespace tw::engine
