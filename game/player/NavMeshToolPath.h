#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

namespace tw {

// One path request and, once computed, its answer.
struct NavMeshToolPath {
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};
  int32_t layerMask = 0;  // bit i admits navigation area i
  bool completed = false;
  bool success = false;   // a complete path reaches `to`
  std::optional<std::vector<glm::vec3>> path;  // absent until computed; may be empty
};

}  // namespace tw
