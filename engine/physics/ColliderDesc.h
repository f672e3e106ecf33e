#pragma once

#include "engine/physics/ColliderShape.h"

namespace tw::engine {

// Everything the world needs to know about one collider apart from where its owner stands.
struct ColliderDesc {
  ColliderShape shape;
  glm::vec3 center{0.0f};  // offset from the owner's origin, in the owner's scaled local space
  bool is_trigger = false;
  bool enabled = true;
  int layer = 0;           // 0-31, the owner object's layer
  float friction = 0.6f;
  void* user = nullptr;    // lets the component layer map a hit back to its collider
};

}  // namespace tw::engine
