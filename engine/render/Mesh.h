#pragma once
// Triangle geometry in plain arrays: built-in primitives, meshes built in code, loaded models.
// Triangles are wound so that cross(b - a, c - a) points out of the front face.
// After editing the arrays of a mesh that was already drawn, call MarkChanged() so the renderer
// uploads it again.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Bounds.h"

namespace tw::engine {

// A range of the index array drawn with one material slot of a renderer.
struct SubMesh {
  uint32_t first_index = 0;
  uint32_t index_count = 0;
};

class Mesh {
 public:
  Mesh();
  explicit Mesh(std::string mesh_name);
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);
  Mesh(Mesh&& other) noexcept;
  Mesh& operator=(Mesh&& other) noexcept;
  ~Mesh() = default;

  std::string name;
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;   // empty, or one per position
  std::vector<glm::vec2> uvs;       // empty, or one per position
  std::vector<glm::vec4> colors;    // empty (white), or one per position; sRGB
  std::vector<glm::vec4> tangents;  // empty, or one per position (kept for generated meshes)
  std::vector<uint32_t> indices;    // triples
  std::vector<SubMesh> submeshes;   // empty: one submesh of all indices
  Bounds bounds;
  // A cheaper stand-in, drawn instead while the mesh covers fewer than coarser_below pixels
  // of radius on screen (it may have its own). Built-in shapes have them; small parts far off
  // need tens of triangles, not a thousand. A move keeps it; a copy, which may be edited, has
  // none.
  std::shared_ptr<const Mesh> coarser;
  float coarser_below = 0.0f;

  size_t VertexCount() const { return positions.size(); }
  size_t TriangleCount() const { return indices.size() / 3; }
  size_t SubMeshCount() const { return submeshes.empty() ? 1 : submeshes.size(); }
  SubMesh GetSubMesh(size_t i) const;

  void RecalculateBounds();
  // Smooth normals from the triangles, weighted by area.
  void RecalculateNormals();
  // Empty when the arrays agree with each other; else what is wrong, for the log.
  std::string Validate() const;

  void MarkChanged() { ++revision_; }
  uint64_t Id() const { return id_; }  // unique per mesh for the whole run
  uint64_t Revision() const { return revision_; }

 private:
  uint64_t id_;
  uint64_t revision_ = 0;
};

}  // namespace tw::engine
