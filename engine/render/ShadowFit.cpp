#include "engine/render/ShadowFit.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tw::engine {

ShadowFit ShadowFit::Compute(const CameraDesc& camera, float aspect, const glm::vec3& light_direction,
                             float distance, int map_size, float reach_back) {
  ShadowFit fit;
  const float near_d = camera.near_clip;
  const float far_d = std::max(std::min(distance, camera.far_clip), near_d + 0.01f);
  const float tan_y = std::tan(glm::radians(camera.fov_y) * 0.5f);
  const float tan_x = tan_y * aspect;

  // The slice's bounding sphere: its shape is rigid, so its radius does not change as the
  // camera turns. The centre sits on the view axis where it is nearest all eight corners.
  const float near_r2 = near_d * near_d * (tan_x * tan_x + tan_y * tan_y);
  const float far_r2 = far_d * far_d * (tan_x * tan_x + tan_y * tan_y);
  float centre_d = (far_d * far_d + far_r2 - near_d * near_d - near_r2) / (2.0f * (far_d - near_d));
  centre_d = std::clamp(centre_d, near_d, far_d);
  float radius = std::sqrt(std::max((far_d - centre_d) * (far_d - centre_d) + far_r2,
                                    (centre_d - near_d) * (centre_d - near_d) + near_r2));
  radius = std::ceil(radius);
  const glm::vec3 forward = glm::normalize(camera.rotation * glm::vec3(0, 0, 1));
  glm::vec3 centre = camera.position + forward * centre_d;

  glm::vec3 dir = glm::length(light_direction) > 1e-6f ? glm::normalize(light_direction) : glm::vec3(0, -1, 0);
  const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const glm::quat light_rotation = glm::quatLookAtLH(dir, up);

  // Snap the centre to whole texels in the light's plane.
  const float texel = 2.0f * radius / static_cast<float>(std::max(map_size, 1));
  glm::vec3 local = glm::inverse(light_rotation) * centre;
  local.x = std::floor(local.x / texel) * texel;
  local.y = std::floor(local.y / texel) * texel;
  centre = light_rotation * local;

  fit.centre = centre;
  fit.radius = radius;
  fit.texel_size = texel;
  fit.depth = 2.0f * radius + reach_back;
  fit.view = glm::inverse(glm::translate(glm::mat4(1.0f), centre) * glm::mat4_cast(light_rotation));
  fit.projection = glm::orthoLH_NO(-radius, radius, -radius, radius, -radius - reach_back, radius);
  fit.view_projection = fit.projection * fit.view;
  return fit;
}

}  // namespace tw::engine
