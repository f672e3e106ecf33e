/*
 * Works out which screen tiles of the 2D overlay differ from the previous Update. Each triangle is
 * hashed with its texture, clip and vertices, and that hash is mixed into the tiles its bounding
 * box touches. A tile whose hash differs from last time is dirty, and one with any hash at all is
 * covered; neighbouring tiles are joined into pixel rectangles. hashes_ carries the result over to
 * be compared in the next call.
 */
#include "engine/render/OverlayTiles.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/Texture.h"

namespace tw::engine {
namespace {

constexpr uint64_t kEmpty = 0;
// Past this many separate rectangles one box around them all is cheaper than a pass each.
constexpr size_t kMaxDirtyRects = 6;

// The result depends on order, so two triangles that swap places in the draw order change the hash
// of the tiles they share.
uint64_t Mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}

uint64_t HashBytes(uint64_t h, const void* data, size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  // FNV-1a over the bytes, folded into the running hash.
  uint64_t f = 1469598103934665603ull;
  for (size_t i = 0; i < size; ++i) f = (f ^ p[i]) * 1099511628211ull;
  return Mix(h, f);
}

}  // namespace

// x1 is exclusive. The right and bottom edges are cut to the viewport, since the last tiles may
// reach beyond it.
PixelRect OverlayTiles::TileRun(int x0, int x1, int y) const {
  return {{x0 * kTile, y * kTile}, {std::min(x1 * kTile, viewport_.x), std::min((y + 1) * kTile, viewport_.y)}};
}

void OverlayTiles::Update(const std::vector<DrawList2D>& lists, glm::ivec2 viewport) {
  viewport = glm::max(viewport, glm::ivec2(1));
  if (viewport != viewport_) {
    viewport_ = viewport;
    grid_ = (viewport + kTile - 1) / kTile;
    // Dropping the old hashes makes the sizes differ below, so every tile is dirty even if the new
    // viewport has the same number of tiles.
    hashes_.clear();
  }
  const size_t tiles = static_cast<size_t>(grid_.x) * static_cast<size_t>(grid_.y);
  next_.assign(tiles, kEmpty);

  for (const DrawList2D& list : lists) {
    for (const DrawCommand2D& cmd : list.commands) {
      if (cmd.index_count == 0 || uint64_t{cmd.first_index} + cmd.index_count > list.indices.size()) continue;
      uint64_t state = 0;
      // The revision is hashed too, so a texture changed in place dirties its tiles though the
      // geometry stays the same.
      if (cmd.texture) state = Mix(Mix(state, cmd.texture->Id()), cmd.texture->Revision() + 1);
      state = HashBytes(state, &cmd.clip, sizeof cmd.clip);
      // A negative clip width or height means no clipping.
      const bool clipped = cmd.clip.z >= 0.0f && cmd.clip.w >= 0.0f;
      for (uint32_t k = cmd.first_index; k + 2 < cmd.first_index + cmd.index_count; k += 3) {
        glm::vec2 lo(1e30f), hi(-1e30f);
        uint64_t h = state;
        bool valid = true;
        for (uint32_t c = 0; c < 3; ++c) {
          const uint32_t index = list.indices[k + c];
          if (index >= list.vertices.size()) {
            valid = false;
            break;
          }
          const Vertex2D& v = list.vertices[index];
          h = HashBytes(h, &v, sizeof v);
          lo = glm::min(lo, v.position);
          hi = glm::max(hi, v.position);
        }
        if (!valid) continue;
        if (clipped) {
          lo = glm::max(lo, glm::vec2(cmd.clip.x, cmd.clip.y));
          hi = glm::min(hi, glm::vec2(cmd.clip.x + cmd.clip.z, cmd.clip.y + cmd.clip.w));
        }
        // One pixel of slack each way: edges are sampled at pixel centres.
        const int tx0 = std::max(static_cast<int>(std::floor((lo.x - 1.0f) / kTile)), 0);
        const int ty0 = std::max(static_cast<int>(std::floor((lo.y - 1.0f) / kTile)), 0);
        const int tx1 = std::min(static_cast<int>(std::floor((hi.x + 1.0f) / kTile)), grid_.x - 1);
        const int ty1 = std::min(static_cast<int>(std::floor((hi.y + 1.0f) / kTile)), grid_.y - 1);
        if (!(hi.x >= lo.x && hi.y >= lo.y)) continue;  // clipped away (or not a number)
        for (int ty = ty0; ty <= ty1; ++ty)
          for (int tx = tx0; tx <= tx1; ++tx) {
            uint64_t& t = next_[static_cast<size_t>(ty) * static_cast<size_t>(grid_.x) + static_cast<size_t>(tx)];
            t = Mix(t, h) | 1u;  // never kEmpty once touched
          }
      }
    }
  }

  const bool all_dirty = hashes_.size() != tiles;
  dirty_.clear();
  covered_.clear();
  // Starts inside out, so the first run sets both corners.
  PixelRect box{viewport_, {0, 0}};
  for (int ty = 0; ty < grid_.y; ++ty) {
    for (int tx = 0; tx < grid_.x;) {
      const auto at = [&](int x) { return static_cast<size_t>(ty) * static_cast<size_t>(grid_.x) + static_cast<size_t>(x); };
      // A tile that lost its last triangle has kEmpty against an old hash, so it counts as changed
      // too.
      const auto changed = [&](int x) { return all_dirty || hashes_[at(x)] != next_[at(x)]; };
      if (changed(tx)) {
        int end = tx + 1;
        while (end < grid_.x && changed(end)) ++end;
        const PixelRect run = TileRun(tx, end, ty);
        // A run under the one above with the same columns grows that rectangle.
        if (!dirty_.empty() && dirty_.back().max.y == run.min.y && dirty_.back().min.x == run.min.x &&
            dirty_.back().max.x == run.max.x)
          dirty_.back().max.y = run.max.y;
        else
          dirty_.push_back(run);
        box.min = glm::min(box.min, run.min);
        box.max = glm::max(box.max, run.max);
        tx = end;
      } else {
        ++tx;
      }
    }
    for (int tx = 0; tx < grid_.x;) {
      const auto used = [&](int x) { return next_[static_cast<size_t>(ty) * static_cast<size_t>(grid_.x) + static_cast<size_t>(x)] != kEmpty; };
      if (used(tx)) {
        int end = tx + 1;
        while (end < grid_.x && used(end)) ++end;
        covered_.push_back(TileRun(tx, end, ty));
        tx = end;
      } else {
        ++tx;
      }
    }
  }
  // Only the latest rectangle can grow, so two separate columns, each 4 tiles high, give 8
  // rectangles; that is over 6, and one box replaces them.
  if (dirty_.size() > kMaxDirtyRects) dirty_.assign(1, box);
  // next_ takes the old buffer, which the next call overwrites in full.
  hashes_.swap(next_);
}

}  // namespace tw::engine
