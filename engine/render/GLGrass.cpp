#include "engine/render/GLGrass.h"

#include <algorithm>

#include <epoxy/gl.h>

#include "engine/render/GLMeshCache.h"
#include "engine/render/GLShaders.h"
#include "engine/render/GrassLook.h"

namespace tw::engine {
namespace {

constexpr int kBlades = 3;
constexpr int kBladeVertices = kBlades * 3;

glm::vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

}  // namespace

GLGrass::~GLGrass() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (blade_vbo_) glDeleteBuffers(1, &blade_vbo_);
}

bool GLGrass::Build(std::string* error) {
  if (!program_.Build("grass", glsl::kGrassVertex, glsl::kGrassFragment, error) ||
      !cheap_program_.Build("grass (cheap)", glsl::Variant(glsl::kGrassVertex, true).c_str(),
                            glsl::Variant(glsl::kGrassFragment, true).c_str(), error))
    return false;
  // Each blade: two root corners and a tip (across, up, which blade).
  float blades[kBladeVertices * 3];
  for (int b = 0; b < kBlades; ++b) {
    const float corners[3][2] = {{-1.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}};
    for (int v = 0; v < 3; ++v) {
      float* out = &blades[(b * 3 + v) * 3];
      out[0] = corners[v][0];
      out[1] = corners[v][1];
      out[2] = static_cast<float>(b);
    }
  }
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &blade_vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, blade_vbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof blades, blades, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
  for (GLuint a = 1; a <= 3; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  return true;
}

void GLGrass::SetLook(const GrassLook& look) {
  GLProgram& program = *current_;
  program.Set("u_grass_shape", glm::vec4(look.height, look.width, look.jitter, look.fade_distance));
  const glm::vec2 wind = glm::length(look.wind) > 1e-6f ? glm::normalize(look.wind) : glm::vec2(0.0f);
  program.Set("u_grass_wind", glm::vec4(look.sway, look.sway_speed, wind.x, wind.y));
  program.Set("u_grass_root", Rgb(look.root_color));
  program.Set("u_grass_tip", Rgb(look.tip_color));
}

void GLGrass::Draw(const GLMesh& ground, const glm::mat4& world, int step) {
  step = std::max(step, 1);
  if (ground.vertex_count == 0) return;
  current_->Set("u_world", world);
  glBindVertexArray(vao_);
  // The ground mesh's buffer is bound afresh every draw: the mesh cache may have made it anew.
  glBindBuffer(GL_ARRAY_BUFFER, ground.vbo);
  const auto stride = static_cast<GLsizei>(GLMesh::kStride * static_cast<size_t>(step));
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(GLMesh::kUvOffset));
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(GLMesh::kColorOffset));
  const auto tufts = (static_cast<GLsizei>(ground.vertex_count) + step - 1) / step;
  glDrawArraysInstanced(GL_TRIANGLES, 0, kBladeVertices, tufts);
}

}  // namespace tw::engine
