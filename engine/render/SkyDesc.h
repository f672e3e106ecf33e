#pragma once
#include <glm/glm.hpp>

namespace tw::engine {

// The sky behind everything and the light it gives. Ambient light comes from the sky above and
// the ground below, so shapes read even in shadow; fog fades distance into the horizon colour.
struct SkyDesc {
  glm::vec3 zenith_color{0.36f, 0.58f, 0.86f};   // sRGB
  glm::vec3 horizon_color{0.80f, 0.87f, 0.93f};  // sRGB, also the fog colour
  glm::vec3 ground_color{0.45f, 0.42f, 0.36f};   // sRGB, ambient light from below
  float ambient_intensity = 1.0f;
  float fog_density = 0.012f;  // per world unit; 0 turns fog off
  float exposure = 1.0f;
};

}  // namespace tw::engine
