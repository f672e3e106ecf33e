#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/ColliderHandle.h"

namespace tw::engine {

// One ray hit. A miss leaves every field zero, the point included.
struct WorldHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  ColliderHandle collider;
  void* user = nullptr;
};

}  // namespace tw::engine
