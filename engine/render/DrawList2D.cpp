/*
 * Collects 2D shapes into shared vertex and index arrays, plus a list of commands that each cover
 * a run of indices. Each shape first asks CommandFor for a command matching its texture and the
 * current clip, then appends its geometry and raises that command's index count. Draw order is the
 * order of the calls, since only neighbouring shapes are merged.
 */
#include "engine/render/DrawList2D.h"

#include <algorithm>

namespace tw::engine {
namespace {

// Clips are x, y, width, height. The negative size marks no clipping and stays distinct from a
// real clip of zero area.
const glm::vec4 kNoClip{0.0f, 0.0f, -1.0f, -1.0f};

}  // namespace

void DrawList2D::Clear() {
  vertices.clear();
  indices.clear();
  commands.clear();
  clip_stack_.clear();
}

// Call this before appending indices, because a new command starts at the current end of the
// array. The reference is good only until the next command is added.
DrawCommand2D& DrawList2D::CommandFor(const Texture* texture) {
  const glm::vec4 clip = clip_stack_.empty() ? kNoClip : clip_stack_.back();
  // Consecutive shapes with the same texture and clip share one draw call.
  if (commands.empty() || commands.back().texture != texture || commands.back().clip != clip)
    commands.push_back({texture, clip, static_cast<uint32_t>(indices.size()), 0});
  return commands.back();
}

void DrawList2D::AddQuad(const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], const glm::vec4& color,
                         const Texture* texture) {
  DrawCommand2D& cmd = CommandFor(texture);
  const uint32_t base = static_cast<uint32_t>(vertices.size());
  for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], uvs[i], color});
  // Two triangles share the diagonal from corner 0 to corner 2, so corners must be given in order
  // around the quad.
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  cmd.index_count += 6;
}

void DrawList2D::AddRect(const glm::vec2& min, const glm::vec2& max, const glm::vec4& color, const Texture* texture,
                         const glm::vec2& uv_min, const glm::vec2& uv_max) {
  const glm::vec2 corners[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
  const glm::vec2 uvs[4] = {{uv_min.x, uv_min.y}, {uv_max.x, uv_min.y}, {uv_max.x, uv_max.y}, {uv_min.x, uv_max.y}};
  AddQuad(corners, uvs, color, texture);
}

void DrawList2D::AddTriangles(const std::vector<Vertex2D>& verts, const std::vector<uint32_t>& local_indices,
                              const Texture* texture) {
  // A broken shape is dropped whole rather than drawn as stray triangles.
  if (local_indices.size() % 3 != 0) return;
  // Checked before anything is appended, so a rejected shape leaves the list untouched.
  for (uint32_t i : local_indices)
    if (i >= verts.size()) return;
  DrawCommand2D& cmd = CommandFor(texture);
  const uint32_t base = static_cast<uint32_t>(vertices.size());
  vertices.insert(vertices.end(), verts.begin(), verts.end());
  // Indices count from the shape's own first vertex: with 8 vertices already stored, local index 2
  // becomes 10.
  for (uint32_t i : local_indices) indices.push_back(base + i);
  cmd.index_count += static_cast<uint32_t>(local_indices.size());
}

void DrawList2D::PushClip(const glm::vec2& min, const glm::vec2& max) {
  glm::vec2 lo = min, hi = max;
  if (!clip_stack_.empty()) {
    const glm::vec4& c = clip_stack_.back();
    // A nested clip can only shrink: (50, 50) to (150, 150) inside a 100x100 clip at the origin
    // leaves 50x50 at (50, 50).
    lo = glm::max(lo, glm::vec2(c.x, c.y));
    hi = glm::min(hi, glm::vec2(c.x + c.z, c.y + c.w));
  }
  // Rectangles that do not overlap would give a negative size, which could pass for kNoClip; zero
  // keeps the clip empty.
  const glm::vec2 size = glm::max(hi - lo, glm::vec2(0.0f));
  clip_stack_.push_back({lo.x, lo.y, size.x, size.y});
}

void DrawList2D::PopClip() {
  if (!clip_stack_.empty()) clip_stack_.pop_back();
}

}  // namespace tw::engine
