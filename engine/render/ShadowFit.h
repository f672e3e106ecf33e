#pragma once
// Where the sun's shadow map looks: a box around the part of the view within shadow distance.
// The box keeps its size as the camera turns and moves in whole shadow texels, so shadow edges
// stay still instead of crawling.
#include <glm/glm.hpp>

#include "engine/render/CameraDesc.h"

namespace tw::engine {

struct ShadowFit {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::mat4 view_projection{1.0f};
  glm::vec3 centre{0.0f};
  float radius = 0.0f;
  float texel_size = 0.0f;  // world units per shadow-map texel
  float depth = 0.0f;       // of the box along the light, the reach back included

  // light_direction is the way the light travels; casters up to `reach_back` behind the box
  // (towards the sun) still cast into it.
  static ShadowFit Compute(const CameraDesc& camera, float aspect, const glm::vec3& light_direction,
                           float distance, int map_size, float reach_back = 100.0f);
};

}  // namespace tw::engine
