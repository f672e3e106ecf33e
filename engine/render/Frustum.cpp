#include "engine/render/Frustum.h"

namespace tw::engine {

Frustum Frustum::FromMatrix(const glm::mat4& m) {
  // Planes straight from the matrix rows (Gribb and Hartmann), for clip z in -w..w.
  auto row = [&](int r) { return glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
  Frustum f;
  f.planes = {row(3) + row(0), row(3) - row(0), row(3) + row(1), row(3) - row(1), row(3) + row(2), row(3) - row(2)};
  for (glm::vec4& p : f.planes) {
    const float len = glm::length(glm::vec3(p));
    if (len > 0.0f) p /= len;
  }
  return f;
}

bool Frustum::IntersectsSphere(const glm::vec3& centre, float radius) const {
  for (const glm::vec4& p : planes)
    if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
  return true;
}

bool Frustum::IntersectsSweptSphere(const glm::vec3& centre, float radius, const glm::vec3& sweep) const {
  // Out only when both ends are past the same plane: the whole path then is.
  for (const glm::vec4& p : planes) {
    const float d = glm::dot(glm::vec3(p), centre) + p.w;
    if (d < -radius && d + glm::dot(glm::vec3(p), sweep) < -radius) return false;
  }
  return true;
}

}  // namespace tw::engine
