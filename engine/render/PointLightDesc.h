#pragma once
#include <array>

#include <glm/glm.hpp>

namespace tw::engine {

// A light that shines from a point in every direction and fades out to nothing at its range:
// a torch, a camp fire.
struct PointLightDesc {
  glm::vec3 position{0.0f};
  glm::vec3 color{1.0f, 0.75f, 0.45f};  // sRGB
  float intensity = 1.0f;
  float range = 6.0f;  // world units; no light past it
};

// The point lights a frame is drawn with: the nearest to the camera, at most kMax.
struct PointLights {
  static constexpr int kMax = 8;
  std::array<PointLightDesc, kMax> lights{};
  int count = 0;
};

}  // namespace tw::engine
