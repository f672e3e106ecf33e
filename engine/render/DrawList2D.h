#pragma once
// Screen-space triangles drawn over the world: the interface layer fills one per frame.
// Positions are pixels from the top-left corner; colours are sRGB with straight alpha.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace tw::engine {

class Texture;

struct Vertex2D {
  glm::vec2 position;
  glm::vec2 uv;
  glm::vec4 color;
};

struct DrawCommand2D {
  const Texture* texture = nullptr;  // null: plain colour
  glm::vec4 clip{0.0f, 0.0f, -1.0f, -1.0f};  // x, y, width, height in pixels; negative size: none
  uint32_t first_index = 0;
  uint32_t index_count = 0;
};

class DrawList2D {
 public:
  std::vector<Vertex2D> vertices;
  std::vector<uint32_t> indices;
  std::vector<DrawCommand2D> commands;

  void Clear();
  // Corners in order around the quad: top-left, top-right, bottom-right, bottom-left.
  void AddQuad(const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], const glm::vec4& color,
               const Texture* texture = nullptr);
  void AddRect(const glm::vec2& min, const glm::vec2& max, const glm::vec4& color, const Texture* texture = nullptr,
               const glm::vec2& uv_min = {0, 0}, const glm::vec2& uv_max = {1, 1});
  // Any shape as triangles (progress rings, fans); indices count from the first of `verts`.
  void AddTriangles(const std::vector<Vertex2D>& verts, const std::vector<uint32_t>& local_indices,
                    const Texture* texture = nullptr);

  // Everything added until PopClip is cut to the rectangle (intersected with the current one).
  void PushClip(const glm::vec2& min, const glm::vec2& max);
  void PopClip();

 private:
  DrawCommand2D& CommandFor(const Texture* texture);
  std::vector<glm::vec4> clip_stack_;
};

}  // namespace tw::engine
