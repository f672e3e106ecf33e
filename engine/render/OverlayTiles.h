#pragma once
// Which parts of the 2D overlay changed since the last frame. The screen is cut into square
// tiles; each tile keeps a hash of every triangle that may touch it, in draw order, so a tile
// whose triangles, colours, textures or clips are all as before needs no redrawing. A software
// renderer pays for every blended interface pixel, and most frames change only a bar or a
// clock, or nothing.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/DrawList2D.h"

namespace tw::engine {

// A rectangle of whole pixels, from the top-left corner.
struct PixelRect {
  glm::ivec2 min{0};
  glm::ivec2 max{0};  // exclusive
  bool operator==(const PixelRect&) const = default;
};

class OverlayTiles {
 public:
  static constexpr int kTile = 64;

  // Hashes this frame's lists; Dirty() and Covered() then describe it against the last one.
  // A new viewport size makes every tile dirty.
  void Update(const std::vector<DrawList2D>& lists, glm::ivec2 viewport);

  // Where the overlay must be drawn again: a few rectangles of whole tiles, cut to the screen.
  const std::vector<PixelRect>& Dirty() const { return dirty_; }
  // Where anything of the overlay may show: the tiles any triangle touches, in row runs.
  const std::vector<PixelRect>& Covered() const { return covered_; }
  // Forgets the last frame, so the next Update finds every tile dirty.
  void Invalidate() { hashes_.clear(); }

 private:
  PixelRect TileRun(int x0, int x1, int y) const;

  glm::ivec2 viewport_{0};
  glm::ivec2 grid_{0};
  std::vector<uint64_t> hashes_;
  std::vector<uint64_t> next_;
  std::vector<PixelRect> dirty_;
  std::vector<PixelRect> covered_;
};

}  // namespace tw::engine
