#pragma once

#include <glm/vec3.hpp>

namespace tw::engine {

class Collider;

// What a ray met, for the duration of the call that asked. A miss leaves it all zero.
struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;
};

}  // namespace tw::engine
