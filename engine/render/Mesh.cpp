/*
 * Gives meshes their identity and does the arithmetic over their arrays. Each constructed mesh, a
 * moved one included, takes a fresh id, while assignment keeps the target's id and raises its
 * revision instead. RecalculateNormals raises the revision too, but RecalculateBounds does not.
 * Validate only reads, and the other methods here do not call it.
 */
#include "engine/render/Mesh.h"

#include <atomic>

#include <fmt/format.h>

namespace tw::engine {
namespace {

uint64_t NextId() {
  // Starts at 1, so no mesh gets id 0; being atomic, it hands distinct ids to meshes made on
  // different threads.
  static std::atomic<uint64_t> next{1};
  return next++;
}

}  // namespace

Mesh::Mesh() : id_(NextId()) {}
Mesh::Mesh(std::string mesh_name) : name(std::move(mesh_name)), id_(NextId()) {}

// A copy is another mesh: it may be edited apart from the original, so it gets its own id.
Mesh::Mesh(const Mesh& other)
    : name(other.name),
      positions(other.positions),
      normals(other.normals),
      uvs(other.uvs),
      colors(other.colors),
      tangents(other.tangents),
      indices(other.indices),
      submeshes(other.submeshes),
      bounds(other.bounds),
      id_(NextId()) {}

Mesh& Mesh::operator=(const Mesh& other) {
  if (this == &other) return *this;
  name = other.name;
  positions = other.positions;
  normals = other.normals;
  uvs = other.uvs;
  colors = other.colors;
  tangents = other.tangents;
  indices = other.indices;
  submeshes = other.submeshes;
  bounds = other.bounds;
  // The id stays the target's own, so the raised revision is what shows that the arrays changed.
  MarkChanged();
  return *this;
}

Mesh::Mesh(Mesh&& other) noexcept
    : name(std::move(other.name)),
      positions(std::move(other.positions)),
      normals(std::move(other.normals)),
      uvs(std::move(other.uvs)),
      colors(std::move(other.colors)),
      tangents(std::move(other.tangents)),
      indices(std::move(other.indices)),
      submeshes(std::move(other.submeshes)),
      bounds(other.bounds),
      coarser(std::move(other.coarser)),
      coarser_below(other.coarser_below),
      id_(NextId()) {}

Mesh& Mesh::operator=(Mesh&& other) noexcept {
  if (this == &other) return *this;
  name = std::move(other.name);
  positions = std::move(other.positions);
  normals = std::move(other.normals);
  uvs = std::move(other.uvs);
  colors = std::move(other.colors);
  tangents = std::move(other.tangents);
  indices = std::move(other.indices);
  submeshes = std::move(other.submeshes);
  bounds = other.bounds;
  coarser = std::move(other.coarser);
  coarser_below = other.coarser_below;
  MarkChanged();
  return *this;
}

SubMesh Mesh::GetSubMesh(size_t i) const {
  if (submeshes.empty()) return {0, static_cast<uint32_t>(indices.size())};
  // An index past the end gives the last submesh: with 2 submeshes, index 5 returns submesh 1.
  return i < submeshes.size() ? submeshes[i] : submeshes.back();
}

void Mesh::RecalculateBounds() {
  // Starts from a fresh box so that positions since removed no longer count.
  bounds = Bounds{};
  for (const glm::vec3& p : positions) bounds.Grow(p);
}

void Mesh::RecalculateNormals() {
  normals.assign(positions.size(), glm::vec3(0.0f));
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // Triangles that Validate would reject are passed over, so nothing outside positions is read.
    if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
    // The unnormalised cross product weighs each face by its area.
    const glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (glm::vec3& n : normals) {
    const float len = glm::length(n);
    // A vertex that no triangle uses, or whose faces cancel out or have no area, points up instead
    // of being divided by zero.
    n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
  }
  MarkChanged();
}

// Reports the first mismatch it meets, checking the array sizes before the indices and submeshes.
std::string Mesh::Validate() const {
  const size_t n = positions.size();
  if (!normals.empty() && normals.size() != n) return fmt::format("{} normals for {} positions", normals.size(), n);
  if (!uvs.empty() && uvs.size() != n) return fmt::format("{} uvs for {} positions", uvs.size(), n);
  if (!colors.empty() && colors.size() != n) return fmt::format("{} colours for {} positions", colors.size(), n);
  if (!tangents.empty() && tangents.size() != n) return fmt::format("{} tangents for {} positions", tangents.size(), n);
  if (indices.size() % 3 != 0) return fmt::format("{} indices is not a whole number of triangles", indices.size());
  for (size_t i = 0; i < indices.size(); ++i)
    if (indices[i] >= n) return fmt::format("index {} is {} but there are {} vertices", i, indices[i], n);
  for (size_t i = 0; i < submeshes.size(); ++i) {
    const SubMesh& s = submeshes[i];
    // Summed in 64 bits because 32 could wrap: 4294967295 + 6 would come to 5 and seem to fit.
    if (uint64_t{s.first_index} + s.index_count > indices.size() || s.first_index % 3 || s.index_count % 3)
      return fmt::format("submesh {} ({} + {}) does not fit {} indices", i, s.first_index, s.index_count,
                         indices.size());
  }
  return {};
}

}  // namespace tw::engine
