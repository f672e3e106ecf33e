#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace tw::engine {

// An indexed triangle list in the owner's local space, shared by every collider that uses it.
struct TriangleMesh {
  std::vector<glm::vec3> vertices;
  std::vector<uint32_t> indices;  // three per triangle

  size_t TriangleCount() const { return indices.size() / 3; }
};

}  // namespace tw::engine
