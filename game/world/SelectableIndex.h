#pragma once
// The active selectables by place, so that a nearest query looks at the few near the searcher
// instead of walking the whole active list. Entries sit in square cells of the ground plane
// (x, z), each with the order it entered the active list in; a query visits cells from the
// searcher outwards and stops once no cell left can hold anything as near as its best. A tie
// goes to the earlier entry and the range is exclusive, so every answer is the one the walk
// over the active list gives.
//
// Positions are the transforms' own, watched through a MoveLog and re-read before each query.
// A surface's interact distance goes to the nearer of its position and its colliders' boxes,
// so for the interact-distance queries a surface also sits in every cell of the ground-plane
// rectangle around its position and boxes: its nearest point lies in one of them, whose bound
// holds for it as for any entry. The boxes are followed through the physics' ColliderLog (those
// that move with a body are read again before each query); a rectangle of too many cells, or
// one no cell covers, is measured by every such query. Whether an entry is a surface is read
// when it enters.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/core/MoveLog.h"
#include "engine/physics/ColliderLog.h"

namespace tw::engine {
class Collider;
class Transform;
}

namespace tw {

class Selectable;

class SelectableIndex {
 public:
  // Where an entry is; kept on its selectable.
  struct Place {
    int cell = -1;  // -1 when not in the index
    int item = -1;
    int surface_item = -1;
    uint64_t order = 0;  // grows with each entry: the active list's order
    uint64_t seen = 0;   // the last query that measured this surface
  };

  // s has just been appended to the active list, or has just left it.
  void Insert(Selectable& s);
  void Erase(Selectable& s);
  void Clear();

  // Positions farther out than this, and non-finite ones, are not put in cells.
  static constexpr float kReach = 1.0e9f;
  static bool Covers(glm::vec3 pos) {
    return std::abs(pos.x) < kReach && std::abs(pos.z) < kReach && std::isfinite(pos.y);
  }

  // The nearest entry that `accept` takes, by the distance from its position to pos, strictly
  // nearer than range. pos must be covered.
  template <class Accept>
  Selectable* Nearest(glm::vec3 pos, float range, const Accept& accept) {
    return Search<Accept, NoSurfaceDistance>(pos, range, accept, nullptr, 0.0f);
  }
  // The same with surfaces measured by `surface_distance`, which is never below surface_floor.
  template <class Accept, class SurfaceDistance>
  Selectable* Nearest(glm::vec3 pos, float range, const Accept& accept, const SurfaceDistance& surface_distance,
                      float surface_floor) {
    return Search(pos, range, accept, &surface_distance, surface_floor);
  }

 private:
  static constexpr double kCellSize = 4.0;  // a power of two: cell bounds are exact
  static constexpr int kLoose = 0;          // cell 0 holds the entries no cell covers

  struct NoSurfaceDistance {
    float operator()(const Selectable&) const { return 0.0f; }
  };
  struct Item {
    glm::vec3 pos;
    bool surface;
    uint64_t order;
    Selectable* s;
  };
  struct Member {  // a surface in a cell
    uint64_t order;
    Selectable* s;
  };
  struct Cell {
    int x = 0, z = 0;
    std::vector<Item> items;
    std::vector<Member> surfaces;  // by their rectangles
  };
  struct Surface {
    uint64_t order;
    Selectable* s;
    bool placed = false;  // in the cells below, or else loose
    bool loose = false;
    bool riding = false;  // a collider moves with a body: placed again before each query
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;  // the cells of its rectangle, inclusive
    std::vector<const engine::Collider*> watched;  // keys in on_collider_, never read through
  };
  struct Best {
    Selectable* s = nullptr;
    float d;
    uint64_t order = 0;  // no order is below it while nothing is found
    // As the walk over the active list decides: strictly nearer, or as near and earlier.
    bool Beats(float dist, uint64_t o) const { return dist < d || (dist == d && o < order); }
    void Take(Selectable* with, float dist, uint64_t o) {
      s = with;
      d = dist;
      order = o;
    }
  };

  static uint64_t Key(int x, int z) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(z);
  }
  static int CellCoord(float v) { return static_cast<int>(std::floor(static_cast<double>(v) / kCellSize)); }
  // Nearer than this no entry of the cell can be: the horizontal distance to the cell, a little
  // less, so that the rounding of a float distance never puts an entry below it.
  static double LowerBound(glm::vec3 pos, int x, int z) {
    const double dx = std::max({0.0, x * kCellSize - pos.x, pos.x - (x + 1) * kCellSize});
    const double dz = std::max({0.0, z * kCellSize - pos.z, pos.z - (z + 1) * kCellSize});
    return Shrink(std::sqrt(dx * dx + dz * dz));
  }
  // Covers the rounding of float distances, relative and (where squares underflow) absolute.
  static double Shrink(double bound) { return bound * (1.0 - 1e-6) - 1e-15; }

  static constexpr int kMaxSurfaceCells = 256;  // a bigger rectangle is measured by every query

  void Sync();
  void Relocate(Selectable& s, glm::vec3 pos);
  // Puts the surface in the cells of its rectangle as its position and boxes are now.
  void PlaceSurface(Selectable& s);
  void UnplaceSurface(Surface& surface);
  int CellAt(glm::vec3 pos);  // made on first need
  int CellAt(int x, int z);
  void RemoveItem(Selectable& s);

  template <class Accept, class SurfaceDistance>
  Selectable* Search(glm::vec3 pos, float range, const Accept& accept, const SurfaceDistance* surface_distance,
                     float surface_floor);
  template <class Accept>
  void Visit(const Cell& cell, glm::vec3 pos, bool skip_surfaces, const Accept& accept, Best& best) const {
    for (const Item& item : cell.items) {
      if (skip_surfaces && item.surface) continue;
      const float d = glm::distance(item.pos, pos);
      if (best.Beats(d, item.order) && accept(*item.s)) best.Take(item.s, d, item.order);
    }
  }
  static uint64_t& SeenBy(Selectable& s);
  // Each surface once a query, however many of its cells the query visits.
  template <class Accept, class SurfaceDistance>
  void VisitSurfaces(const std::vector<Member>& members, const Accept& accept, const SurfaceDistance& surface_distance,
                     Best& best) const;
  const Cell* Find(int x, int z) const {
    if (!dense_.empty()) {
      if (x < min_x_ || x > max_x_ || z < min_z_ || z > max_z_) return nullptr;
      const int i = dense_[static_cast<size_t>(z - min_z_) * DenseWidth() + static_cast<size_t>(x - min_x_)];
      return i > 0 ? &cells_[static_cast<size_t>(i)] : nullptr;
    }
    auto it = cell_of_.find(Key(x, z));
    return it == cell_of_.end() ? nullptr : &cells_[static_cast<size_t>(it->second)];
  }
  size_t DenseWidth() const { return static_cast<size_t>(max_x_ - min_x_ + 1); }
  void RebuildDense();

  std::vector<Cell> cells_ = std::vector<Cell>(1);  // kLoose first; cells stay until the index empties
  std::unordered_map<uint64_t, int> cell_of_;
  // The cells within the bounds below as a table (0 where none is made yet), read by a query
  // instead of the map, while the bounds hold no more than kMaxDense cells: a farm is a few
  // hundred, one far-off object would make it millions.
  static constexpr size_t kMaxDense = size_t{1} << 16;
  std::vector<int> dense_;
  int min_x_ = 0, max_x_ = -1, min_z_ = 0, max_z_ = -1;  // the cells made so far lie within
  std::vector<Surface> surfaces_;
  std::vector<Member> loose_surfaces_;
  std::vector<Selectable*> unplaced_;  // entered since the last query
  int riding_ = 0;  // surfaces with riding set
  engine::MoveLog moves_;
  std::unordered_multimap<const engine::Transform*, Selectable*> on_transform_;
  engine::ColliderLog boxes_;
  std::unordered_multimap<const engine::Collider*, Selectable*> on_collider_;
  uint64_t next_order_ = 1;
  uint64_t query_ = 0;
};

// ---- search --------------------------------------------------------------------------------

template <class Accept, class SurfaceDistance>
Selectable* SelectableIndex::Search(glm::vec3 pos, float range, const Accept& accept,
                                    const SurfaceDistance* surface_distance, float surface_floor) {
  Sync();
  ++query_;
  Best best{.d = range};
  const bool skip_surfaces = surface_distance != nullptr;
  const auto visit = [&](int x, int z) {
    if (LowerBound(pos, x, z) > best.d) return;
    const Cell* cell = Find(x, z);
    if (!cell) return;
    Visit(*cell, pos, skip_surfaces, accept, best);
    if (surface_distance && !cell->surfaces.empty() && surface_floor <= best.d)
      VisitSurfaces(cell->surfaces, accept, *surface_distance, best);
  };

  // Rings of cells around the searcher's, while a ring can still hold an entry as near as the
  // best. A ring longer than the list of cells is dearer than looking at each cell once.
  const int qx = CellCoord(pos.x), qz = CellCoord(pos.z);
  const double fx = pos.x - qx * kCellSize, fz = pos.z - qz * kCellSize;  // within the cell
  const int rings = std::max({qx - min_x_, max_x_ - qx, qz - min_z_, max_z_ - qz});
  const size_t cell_count = cells_.size() - 1;
  if (qx >= min_x_ && qx <= max_x_ && qz >= min_z_ && qz <= max_z_) visit(qx, qz);
  for (int r = 1; r <= rings; ++r) {
    const double ring_bound =
        Shrink(std::min({(r - 1) * kCellSize + fx, r * kCellSize - fx, (r - 1) * kCellSize + fz, r * kCellSize - fz}));
    if (ring_bound > best.d) break;
    if (8 * static_cast<size_t>(r) > cell_count) {
      for (size_t i = 1; i < cells_.size(); ++i) {
        const Cell& cell = cells_[i];
        if (std::max(std::abs(cell.x - qx), std::abs(cell.z - qz)) >= r) visit(cell.x, cell.z);
      }
      break;
    }
    // The ring's part within the cells made so far.
    const int x0 = std::max(qx - r, min_x_), x1 = std::min(qx + r, max_x_);
    const int z0 = std::max(qz - r + 1, min_z_), z1 = std::min(qz + r - 1, max_z_);
    for (int z : {qz - r, qz + r})
      if (z >= min_z_ && z <= max_z_)
        for (int x = x0; x <= x1; ++x) visit(x, z);
    for (int x : {qx - r, qx + r})
      if (x >= min_x_ && x <= max_x_)
        for (int z = z0; z <= z1; ++z) visit(x, z);
  }
  Visit(cells_[kLoose], pos, skip_surfaces, accept, best);
  if (surface_distance && surface_floor <= best.d) VisitSurfaces(loose_surfaces_, accept, *surface_distance, best);
  return best.s;
}

template <class Accept, class SurfaceDistance>
void SelectableIndex::VisitSurfaces(const std::vector<Member>& members, const Accept& accept,
                                    const SurfaceDistance& surface_distance, Best& best) const {
  for (const Member& m : members) {
    uint64_t& seen = SeenBy(*m.s);
    if (seen == query_) continue;
    seen = query_;
    if (!accept(*m.s)) continue;
    const float d = surface_distance(*m.s);
    if (best.Beats(d, m.order)) best.Take(m.s, d, m.order);
  }
}

}  // namespace tw
