#pragma once

#include <glm/vec3.hpp>

namespace tw::engine {

// Rigid-body settings; the defaults are those of a plain dynamic body of mass 1.
struct BodyDesc {
  float mass = 1.0f;
  bool is_kinematic = false;
  bool use_gravity = true;
  glm::bvec3 freeze_rotation{false};  // per world axis
  float linear_damping = 0.0f;
  float angular_damping = 0.05f;
};

}  // namespace tw::engine
