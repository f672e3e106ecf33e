#pragma once
#include <glm/glm.hpp>

namespace tw::engine {

// The one directional light of a scene.
struct SunDesc {
  glm::vec3 direction{0.35f, -0.8f, 0.5f};  // the way the light travels (need not be unit length)
  glm::vec3 color{1.0f, 0.95f, 0.85f};      // sRGB
  float intensity = 1.0f;
  float shadow_strength = 1.0f;  // 0: shadows off, 1: only ambient light in shadow
};

}  // namespace tw::engine
