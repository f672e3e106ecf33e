#pragma once
#include <array>

#include <glm/glm.hpp>

namespace tw::engine {

// The six planes of a view-projection volume, for culling by bounding spheres.
struct Frustum {
  std::array<glm::vec4, 6> planes{};  // xyz inward normal, w offset

  static Frustum FromMatrix(const glm::mat4& view_projection);
  bool IntersectsSphere(const glm::vec3& centre, float radius) const;
  // Whether the sphere, moved anywhere along centre..centre + sweep, reaches inside.
  bool IntersectsSweptSphere(const glm::vec3& centre, float radius, const glm::vec3& sweep) const;
};

}  // namespace tw::engine
