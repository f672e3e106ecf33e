/*
 * Merges meshes into one triangle soup, shifting each mesh's indices past the vertices already
 * stored: with 100 vertices in place, index 2 becomes 102. A triangle with an index out of range
 * is dropped whole, so areas keeps one entry per triangle.
 */
#include "engine/nav/NavGeometry.h"

#include <algorithm>

namespace tw::engine {

void NavGeometry::Add(const std::vector<glm::vec3>& mesh_vertices, const std::vector<uint32_t>& mesh_indices,
                      uint8_t area) {
  const uint32_t base = static_cast<uint32_t>(vertices.size());
  const size_t n = mesh_vertices.size();
  if (area != kNotWalkable) area = std::min(area, kMaxArea);
  vertices.insert(vertices.end(), mesh_vertices.begin(), mesh_vertices.end());
  for (size_t i = 0; i + 2 < mesh_indices.size(); i += 3) {
    if (mesh_indices[i] >= n || mesh_indices[i + 1] >= n || mesh_indices[i + 2] >= n) continue;
    indices.insert(indices.end(), {base + mesh_indices[i], base + mesh_indices[i + 1], base + mesh_indices[i + 2]});
    areas.push_back(area);
  }
}

}  // namespace tw::engine
