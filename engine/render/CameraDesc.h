#pragma once
// A perspective camera as the renderer needs it. Like every object it looks along its local +Z
// with +X to the right and +Y up.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tw::engine {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

struct CameraDesc {
  glm::vec3 position{0.0f, 1.0f, -10.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float fov_y = 60.0f;  // vertical, degrees
  float near_clip = 0.3f;
  float far_clip = 1000.0f;
  float aspect = 0.0f;  // width / height; 0 follows the viewport

  glm::vec3 Forward() const { return rotation * glm::vec3(0, 0, 1); }
  float AspectFor(glm::ivec2 viewport) const;
  glm::mat4 View() const;
  glm::mat4 Projection(float aspect_ratio) const;
  glm::mat4 ViewProjection(glm::ivec2 viewport) const { return Projection(AspectFor(viewport)) * View(); }

  // Pixels are measured from the top-left corner, as pointer positions are.
  Ray ScreenPointToRay(glm::vec2 pixel, glm::ivec2 viewport) const;
  // x, y in pixels from the top-left; z is the distance in front of the camera (negative: behind).
  glm::vec3 WorldToScreenPoint(const glm::vec3& world, glm::ivec2 viewport) const;
};

}  // namespace tw::engine
