#pragma once
// GPU copies of meshes, made on first draw and refreshed when a mesh changes. Keyed by mesh id,
// so a destroyed mesh's copy simply ages out.
#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace tw::engine {

class Mesh;

struct GLMesh {
  // The vertex buffer interleaves position, normal, uv and colour (floats), for programs that
  // read it their own way (grass reads each vertex as an instance).
  static constexpr size_t kStride = 12 * sizeof(float);
  static constexpr size_t kUvOffset = 6 * sizeof(float);
  static constexpr size_t kColorOffset = 8 * sizeof(float);

  unsigned vao = 0;
  unsigned vbo = 0;
  unsigned ibo = 0;
  uint64_t revision = 0;
  size_t vertex_count = 0;
  size_t index_count = 0;
  uint64_t last_used = 0;
  bool valid = false;
};

class GLMeshCache {
 public:
  GLMeshCache() = default;
  ~GLMeshCache();
  GLMeshCache(const GLMeshCache&) = delete;
  GLMeshCache& operator=(const GLMeshCache&) = delete;

  // The uploaded mesh, or null when it is malformed (logged once per mesh).
  const GLMesh* Get(const Mesh& mesh, uint64_t frame);
  // Points the per-instance matrix attributes of the bound VAO at `byte_offset` in `buffer`.
  static void BindInstances(unsigned buffer, size_t byte_offset);
  // Frees copies not drawn for `max_age` frames.
  void Evict(uint64_t frame, uint64_t max_age);
  size_t Size() const { return entries_.size(); }

 private:
  void Upload(const Mesh& mesh, GLMesh& entry);
  static void Free(GLMesh& entry);

  std::unordered_map<uint64_t, GLMesh> entries_;
};

}  // namespace tw::engine
