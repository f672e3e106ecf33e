/*
 * Turns the vertices of a ground mesh into a static buffer of blade triangles and draws a leading
 * part of it. Program picks the shader that SetLook and Draw then write uniforms to, so it comes
 * first. Draw refills a ground's cached buffer only when the mesh or step has changed, and stamps
 * it with the frame number that Evict later checks.
 */
#include "engine/render/GLGrass.h"

#include <algorithm>
#include <vector>

#include <epoxy/gl.h>

#include "engine/render/GLEvict.h"
#include "engine/render/GLShaders.h"
#include "engine/render/GrassLook.h"
#include "engine/render/Mesh.h"

namespace tw::engine {
namespace {

constexpr int kBlades = 3;
constexpr int kBladeVertices = kBlades * 3;
// Per blade corner: across, up, which blade; the root's position, uv and colour.
constexpr int kFloats = 12;

glm::vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

}  // namespace

GLGrass::~GLGrass() {
  for (auto& [id, b] : blades_) Free(b);
}

void GLGrass::Free(Blades& b) {
  if (b.vao) glDeleteVertexArrays(1, &b.vao);
  if (b.vbo) glDeleteBuffers(1, &b.vbo);
  b.vao = b.vbo = 0;
}

bool GLGrass::Build(std::string* error) { return programs_.Check(error); }

void GLGrass::SetLook(const GrassLook& look) {
  GLProgram& program = *current_;
  program.Set("u_grass_shape", glm::vec4(look.height, look.width, look.jitter, look.fade_distance));
  // Normalising a zero vector would give NaN, so near-still wind gets a zero direction instead.
  const glm::vec2 wind = glm::length(look.wind) > 1e-6f ? glm::normalize(look.wind) : glm::vec2(0.0f);
  program.Set("u_grass_wind", glm::vec4(look.sway, look.sway_speed, wind.x, wind.y));
  program.Set("u_grass_root", Rgb(look.root_color));
  program.Set("u_grass_tip", Rgb(look.tip_color));
}

// Needs a step of at least 1, which Draw ensures; 0 would never end the first loop. Vertices on
// the step go first: with 10 vertices and a step of 4 the order is 0, 4, 8, then 1, 2, 3, 5, 6, 7,
// 9.
void GLGrass::Fill(const Mesh& ground, int step, Blades& b) {
  const size_t n = ground.positions.size();
  b.revision = ground.Revision();
  b.vertex_count = n;
  b.step = step;
  std::vector<size_t> order;
  order.reserve(n);
  for (size_t i = 0; i < n; i += static_cast<size_t>(step)) order.push_back(i);
  for (size_t i = 0; i < n; ++i)
    if (i % static_cast<size_t>(step) != 0) order.push_back(i);
  static constexpr float kCorners[3][2] = {{-1.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}};
  std::vector<float> data;
  data.reserve(n * kBladeVertices * kFloats);
  for (size_t i : order) {
    const glm::vec3 p = ground.positions[i];
    const glm::vec2 uv = i < ground.uvs.size() ? ground.uvs[i] : glm::vec2(0.0f);
    const glm::vec4 c = i < ground.colors.size() ? ground.colors[i] : glm::vec4(1.0f);
    for (int blade = 0; blade < kBlades; ++blade)
      for (const auto& corner : kCorners) {
        const float v[kFloats] = {corner[0], corner[1], static_cast<float>(blade), p.x, p.y, p.z,
                                  uv.x,      uv.y,      c.r,                       c.g, c.b, c.a};
        data.insert(data.end(), v, v + kFloats);
      }
  }
  if (!b.vao) {
    glGenVertexArrays(1, &b.vao);
    glGenBuffers(1, &b.vbo);
  }
  glBindVertexArray(b.vao);
  glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  // These add up to kFloats, and the byte offsets come out as 0, 12, 24 and 32. They must follow
  // the order in which the values are written above.
  const GLint sizes[4] = {3, 3, 2, 4};
  size_t offset = 0;
  for (GLuint a = 0; a < 4; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, kFloats * sizeof(float),
                          reinterpret_cast<const void*>(offset));
    offset += static_cast<size_t>(sizes[a]) * sizeof(float);
  }
  glBindVertexArray(0);
}

void GLGrass::Draw(const Mesh& ground, const glm::mat4& world, int step, uint64_t frame) {
  step = std::max(step, 1);
  const size_t n = ground.positions.size();
  if (n == 0) return;
  Blades& b = blades_[ground.Id()];
  // A newly inserted entry has a vertex count of 0 while n is not, so it is filled on first use.
  if (b.revision != ground.Revision() || b.vertex_count != n || b.step != step) Fill(ground, step, b);
  b.last_used = frame;
  current_->Set("u_world", world);
  glBindVertexArray(b.vao);
  // Rounds up to match the leading group in the buffer: 10 vertices at a step of 4 give 13 / 4 = 3
  // tufts, or 27 blade vertices.
  const size_t tufts = (n + static_cast<size_t>(step) - 1) / static_cast<size_t>(step);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(tufts * kBladeVertices));
}

// The age is an unsigned difference, so the frame passed must not be lower than one already given
// to Draw.
void GLGrass::Evict(uint64_t frame, uint64_t max_age) {
  EvictUnused(blades_, frame, max_age, [](Blades& b) { Free(b); });
}

}  // namespace tw::engine
