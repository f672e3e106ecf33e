/*
 * Keeps one set of GL buffers per mesh id and hands it out for drawing. Get compares the stored
 * revision and counts with the mesh and calls Upload on a mismatch, which validates the mesh,
 * interleaves its arrays and records the attribute layout in a vertex array. The instance matrix
 * attributes are only enabled there; BindInstances must point them at a buffer before each batch
 * is drawn. Everything here needs the GL context current, the destructor included.
 */
#include "engine/render/GLMeshCache.h"

#include <vector>

#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

#include "engine/render/GLEvict.h"
#include "engine/render/Mesh.h"

namespace tw::engine {
namespace {

// Interleaved position, normal, uv, colour.
constexpr int kFloatsPerVertex = 12;
constexpr GLsizei kStride = kFloatsPerVertex * sizeof(float);
static_assert(kStride == GLMesh::kStride);
constexpr GLuint kInstanceAttribute = 4;

}  // namespace

GLMeshCache::~GLMeshCache() {
  for (auto& [id, entry] : entries_) Free(entry);
}

void GLMeshCache::Free(GLMesh& e) {
  if (e.vao) glDeleteVertexArrays(1, &e.vao);
  if (e.vbo) glDeleteBuffers(1, &e.vbo);
  if (e.ibo) glDeleteBuffers(1, &e.ibo);
  // Zeroed names make a second Free harmless and let Upload generate new ones.
  e.vao = e.vbo = e.ibo = 0;
}

const GLMesh* GLMeshCache::Get(const Mesh& mesh, uint64_t frame) {
  // An existing entry is left as it is. Map elements do not move on a rehash, so a returned
  // pointer holds until its entry is erased.
  auto [it, inserted] = entries_.try_emplace(mesh.Id());
  GLMesh& e = it->second;
  // Also compare sizes: a mesh edited without MarkChanged must never be drawn past its arrays.
  if (inserted || e.revision != mesh.Revision() || e.vertex_count != mesh.positions.size() ||
      e.index_count != mesh.indices.size())
    Upload(mesh, e);
  e.last_used = frame;
  return e.valid ? &e : nullptr;
}

void GLMeshCache::Upload(const Mesh& mesh, GLMesh& e) {
  // Recorded before validation, so a malformed mesh is neither checked nor logged again until its
  // revision or counts change.
  e.revision = mesh.Revision();
  e.vertex_count = mesh.positions.size();
  e.index_count = mesh.indices.size();
  const std::string problem = mesh.Validate();
  if (!problem.empty()) {
    spdlog::error("render: mesh \"{}\" not drawn: {}", mesh.name, problem);
    e.valid = false;
    return;
  }

  std::vector<float> data(mesh.positions.size() * kFloatsPerVertex);
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    float* v = &data[i * kFloatsPerVertex];
    const glm::vec3& p = mesh.positions[i];
    // Missing optional arrays get neutral values: an upward normal, zero uv and opaque white.
    const glm::vec3 n = mesh.normals.empty() ? glm::vec3(0, 1, 0) : mesh.normals[i];
    const glm::vec2 uv = mesh.uvs.empty() ? glm::vec2(0) : mesh.uvs[i];
    const glm::vec4 c = mesh.colors.empty() ? glm::vec4(1) : mesh.colors[i];
    const float vertex[kFloatsPerVertex] = {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
    std::copy(vertex, vertex + kFloatsPerVertex, v);
  }

  // A changed mesh keeps its names; glBufferData below replaces their storage.
  if (!e.vao) {
    glGenVertexArrays(1, &e.vao);
    glGenBuffers(1, &e.vbo);
    glGenBuffers(1, &e.ibo);
  }
  glBindVertexArray(e.vao);
  glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  // The vertex array remembers this binding, so it must be bound first and unbound before the
  // index buffer is.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  const GLint sizes[4] = {3, 3, 2, 4};
  // Grows by each attribute's size: position at byte 0, normal at 12, uv at 24, colour at 32,
  // ending at the 48-byte stride.
  size_t offset = 0;
  for (GLuint a = 0; a < 4; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(offset));
    offset += static_cast<size_t>(sizes[a]) * sizeof(float);
  }
  // A mat4 attribute takes four locations, one per column, here 4 to 7. Divisor 1 advances them
  // once per instance instead of per vertex.
  for (GLuint col = 0; col < 4; ++col) {
    glEnableVertexAttribArray(kInstanceAttribute + col);
    glVertexAttribDivisor(kInstanceAttribute + col, 1);
  }
  glBindVertexArray(0);
  e.valid = true;
}

void GLMeshCache::BindInstances(unsigned buffer, size_t byte_offset) {
  // glVertexAttribPointer captures the buffer bound here. With byte_offset 128, the third matrix,
  // the columns start at 128, 144, 160 and 176.
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  for (GLuint col = 0; col < 4; ++col)
    glVertexAttribPointer(kInstanceAttribute + col, 4, GL_FLOAT, GL_FALSE, sizeof(float) * 16,
                          reinterpret_cast<const void*>(byte_offset + col * 4 * sizeof(float)));
}

void GLMeshCache::Evict(uint64_t frame, uint64_t max_age) {
  EvictUnused(entries_, frame, max_age, [](GLMesh& e) { Free(e); });
}

}  // namespace tw::engine
