#pragma once
// The few vector helpers every creature behaviour steers with.
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace tw::creature_math {

inline constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// On the ground plane.
inline glm::vec3 Flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

// Zero for a vector too short to have a direction, as steering expects.
inline glm::vec3 SafeNormalize(glm::vec3 v) {
  const float len = glm::length(v);
  return len > 1e-5f ? v / len : glm::vec3(0.0f);
}

inline glm::vec3 ProjectOnPlane(glm::vec3 v, glm::vec3 normal) {
  const float n2 = glm::dot(normal, normal);
  if (n2 < 1e-12f) return v;
  return v - normal * (glm::dot(v, normal) / n2);
}

inline float FlatDistance(glm::vec3 a, glm::vec3 b) { return glm::length(Flat(a - b)); }

}  // namespace tw::creature_math
