#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace tw::engine {

// World-space triangle soup a navigation mesh is built from, one area id per triangle.
struct NavGeometry {
  static constexpr uint8_t kDefaultArea = 0;
  static constexpr uint8_t kMaxArea = 15;       // area masks reach areas 0-15
  static constexpr uint8_t kNotWalkable = 0xff;  // blocks but is never walked on

  std::vector<glm::vec3> vertices;
  std::vector<uint32_t> indices;  // three per triangle
  std::vector<uint8_t> areas;     // one per triangle

  void Add(const std::vector<glm::vec3>& mesh_vertices, const std::vector<uint32_t>& mesh_indices,
           uint8_t area = kDefaultArea);
  size_t TriangleCount() const { return indices.size() / 3; }
};

}  // namespace tw::engine
