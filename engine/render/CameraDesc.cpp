/*
 * Does the camera mathematics: view and projection matrices, and the mapping between screen pixels
 * and world space. Both pixel functions go through ViewProjection, so picking and drawing agree
 * when given the same viewport.
 */
#include "engine/render/CameraDesc.h"

#include <glm/gtc/matrix_transform.hpp>

namespace tw::engine {

float CameraDesc::AspectFor(glm::ivec2 viewport) const {
  if (aspect > 0.0f) return aspect;
  // A viewport of zero height gets a square aspect instead of a division by zero.
  return viewport.y > 0 ? static_cast<float>(viewport.x) / static_cast<float>(viewport.y) : 1.0f;
}

glm::mat4 CameraDesc::View() const {
  const glm::mat4 world = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(glm::normalize(rotation));
  return glm::inverse(world);
}

glm::mat4 CameraDesc::Projection(float aspect_ratio) const {
  // Left-handed because the camera looks along its own +Z.
  return glm::perspectiveLH_NO(glm::radians(fov_y), aspect_ratio, near_clip, far_clip);
}

Ray CameraDesc::ScreenPointToRay(glm::vec2 pixel, glm::ivec2 viewport) const {
  const glm::vec2 size = glm::max(glm::vec2(viewport), glm::vec2(1.0f));
  // Pixel y grows downwards but NDC y upwards, hence the flip: in 1280x720, pixel (0, 0) maps to
  // (-1, 1) and (640, 360) to (0, 0).
  const glm::vec2 ndc{pixel.x / size.x * 2.0f - 1.0f, 1.0f - pixel.y / size.y * 2.0f};
  const glm::mat4 inv = glm::inverse(ViewProjection(viewport));
  glm::vec4 near_point = inv * glm::vec4(ndc, -1.0f, 1.0f);
  glm::vec4 far_point = inv * glm::vec4(ndc, 1.0f, 1.0f);
  // Unprojected points are homogeneous; both need w = 1 before their difference is a direction.
  near_point /= near_point.w;
  far_point /= far_point.w;
  return {glm::vec3(near_point), glm::normalize(glm::vec3(far_point - near_point))};
}

glm::vec3 CameraDesc::WorldToScreenPoint(const glm::vec3& world, glm::ivec2 viewport) const {
  const glm::vec4 clip = ViewProjection(viewport) * glm::vec4(world, 1.0f);
  const float depth = glm::dot(world - position, Forward());
  // A point level with the camera has w near 0 and no projection, so only its depth means
  // something.
  if (std::abs(clip.w) < 1e-8f) return {0.0f, 0.0f, depth};
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(viewport.x), (0.5f - ndc.y * 0.5f) * static_cast<float>(viewport.y),
          depth};
}

}  // namespace tw::engine
