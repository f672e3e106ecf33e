/*
 * Keeps the grid in step with the active selectables: entries join and leave it at once, while
 * moves and box changes are only logged, then applied by Sync when a search begins. An entry and
 * its slot are linked both ways through the Place on its selectable, so filling a gap in a cell's
 * items or in surfaces_ with the last element also means rewriting that element's Place.
 * References into cells_ have to be taken after CellAt, which can add a cell and reallocate the
 * vector. Order within a list doesn't matter, since ties are settled by the order number each
 * element carries.
 */
#include "game/world/SelectableIndex.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/world/Selectable.h"

namespace tw {

void SelectableIndex::Insert(Selectable& s) {
  Place& place = s.index_place_;
  // A second Insert while the entry is still in the index does nothing, so it keeps its order
  // number and is not watched twice.
  if (place.cell >= 0) return;
  place.order = next_order_++;
  const glm::vec3 pos = s.GetPosition();
  place.cell = Covers(pos) ? CellAt(pos) : kLoose;
  std::vector<Item>& items = cells_[static_cast<size_t>(place.cell)].items;
  place.item = static_cast<int>(items.size());
  items.push_back({pos, s.surface, place.order, &s});
  engine::Transform& t = s.GetTransform();
  on_transform_.emplace(&t, &s);
  moves_.Watch(t);
  if (s.surface) {
    place.surface_item = static_cast<int>(surfaces_.size());
    Surface& surface = surfaces_.emplace_back();
    surface.order = place.order;
    surface.s = &s;
    for (const auto& ref : s.colliders)
      if (engine::Collider* c = ref.Get()) {
        boxes_.Watch(*c);
        on_collider_.emplace(c, &s);
        surface.watched.push_back(c);
      }
    // Placed at the next query: reading its boxes now would put colliders added alongside into
    // the physics world before their fields are set.
    surface.placed = surface.loose = true;
    // The flags say loose from the start, so an Erase before the next query finds the surface in
    // this list and takes it out.
    loose_surfaces_.push_back({surface.order, &s});
    unplaced_.push_back(&s);
  }
}

void SelectableIndex::Erase(Selectable& s) {
  Place& place = s.index_place_;
  if (place.cell < 0) return;
  RemoveItem(s);
  if (place.surface_item >= 0) {
    Surface& surface = surfaces_[static_cast<size_t>(place.surface_item)];
    UnplaceSurface(surface);
    // Without this, Sync would try to place a surface that has already left.
    std::erase(unplaced_, &s);
    if (surface.riding) --riding_;
    // Dead colliders left the log as they went; the keys are only compared.
    for (const engine::Collider* key : surface.watched) {
      auto [first, last] = on_collider_.equal_range(key);
      for (auto it = first; it != last; ++it)
        if (it->second == &s) {
          on_collider_.erase(it);
          break;
        }
    }
    // Several selectables can share a collider, so the watch ends only when no pair for it is
    // left; this selectable's own pairs have to be gone by now.
    for (const auto& ref : s.colliders)
      if (engine::Collider* c = ref.Get(); c && !on_collider_.contains(c)) boxes_.Unwatch(*c);
    // The last surface moves into the gap and its Place follows. This comes before place is reset,
    // because the freed slot number is read from it.
    if (&surface != &surfaces_.back()) {
      surface = std::move(surfaces_.back());
      surface.s->index_place_.surface_item = place.surface_item;
    }
    surfaces_.pop_back();
  }
  place = Place{};

  // Another selectable on the same object keeps the transform watched.
  engine::Transform& t = s.GetTransform();
  auto [first, last] = on_transform_.equal_range(&t);
  for (auto it = first; it != last; ++it) {
    if (it->second != &s) continue;
    on_transform_.erase(it);
    break;
  }
  if (on_transform_.find(&t) == on_transform_.end()) moves_.Unwatch(t);
  // Cells stay once made; a scene going down empties the index, and the next starts afresh.
  if (on_transform_.empty()) Clear();
}

// next_order_ and query_ run on. The reset Places have seen 0, which matches no query, as Search
// raises query_ before comparing.
void SelectableIndex::Clear() {
  for (Cell& cell : cells_)
    for (Item& item : cell.items) item.s->index_place_ = Place{};
  cells_.assign(1, Cell{});
  cell_of_.clear();
  dense_.clear();
  min_x_ = min_z_ = 0;
  max_x_ = max_z_ = -1;
  surfaces_.clear();
  loose_surfaces_.clear();
  unplaced_.clear();
  riding_ = 0;
  moves_.Clear();
  on_transform_.clear();
  boxes_.Clear();
  on_collider_.clear();
}

// One transform or collider can serve several selectables, hence the ranges. A surface reached by
// more than one of these steps is rewritten only if its cells differ, as PlaceSurface returns
// early otherwise.
void SelectableIndex::Sync() {
  while (engine::Transform* t = moves_.TakeMoved()) {
    auto [first, last] = on_transform_.equal_range(t);
    for (auto it = first; it != last; ++it) {
      Selectable& s = *it->second;
      Relocate(s, s.GetPosition());
      if (s.index_place_.surface_item >= 0) PlaceSurface(s);
    }
  }
  for (Selectable* s : unplaced_) PlaceSurface(*s);
  unplaced_.clear();
  while (engine::Collider* c = boxes_.TakeChanged()) {
    auto [first, last] = on_collider_.equal_range(c);
    for (auto it = first; it != last; ++it) PlaceSurface(*it->second);
  }
  if (riding_ > 0)
    for (Surface& surface : surfaces_)
      if (surface.riding) PlaceSurface(*surface.s);
}

void SelectableIndex::PlaceSurface(Selectable& s) {
  Surface& surface = surfaces_[static_cast<size_t>(s.index_place_.surface_item)];
  // The points GetClosestPoint may answer: the position, and within each box in the world.
  const glm::vec3 pos = s.GetPosition();
  // Starting from the position gives a surface without a usable box the one cell it stands in.
  float lo_x = pos.x, hi_x = pos.x, lo_z = pos.z, hi_z = pos.z;
  bool riding = false;
  for (const auto& ref : s.colliders) {
    const engine::Collider* c = ref.Get();
    if (!c) continue;
    // Noted before the empty-box test, so a moving collider whose box is empty now still has the
    // surface read again at each query.
    riding = riding || !c->IsStatic();
    const engine::Bounds box = c->GetBounds();
    if (box.IsEmpty()) continue;
    lo_x = std::min(lo_x, box.min.x);
    hi_x = std::max(hi_x, box.max.x);
    lo_z = std::min(lo_z, box.min.z);
    hi_z = std::max(hi_z, box.max.z);
  }
  if (riding != surface.riding) riding_ += riding ? 1 : -1;
  surface.riding = riding;

  const bool covered = Covers(pos) && std::isfinite(lo_x) && std::isfinite(hi_x) && std::isfinite(lo_z) &&
                       std::isfinite(hi_z) && std::max({-lo_x, hi_x, -lo_z, hi_z}) < kReach;
  const int x0 = covered ? CellCoord(lo_x) : 0, x1 = covered ? CellCoord(hi_x) : -1;
  const int z0 = covered ? CellCoord(lo_z) : 0, z1 = covered ? CellCoord(hi_z) : -1;
  // With cells 4 wide, a rectangle from x -1 to 9 and z 0 to 3 spans x cells -1 to 2 and z cell 0,
  // 4 cells in all. 16 by 16 cells (256) still go in the grid, 17 by 16 (272) are loose. The
  // product is taken in 64 bits because two very wide spans would overflow an int.
  const bool loose = !covered || static_cast<int64_t>(x1 - x0 + 1) * (z1 - z0 + 1) > kMaxSurfaceCells;
  if (surface.placed && surface.loose == loose && (loose || (surface.x0 == x0 && surface.x1 == x1 &&
                                                             surface.z0 == z0 && surface.z1 == z1)))
    return;
  // Has to run before x0 to z1 are overwritten, since it walks the old rectangle to find the cells
  // to leave.
  UnplaceSurface(surface);
  surface.placed = true;
  surface.loose = loose;
  const Member member{surface.order, &s};
  if (loose) {
    loose_surfaces_.push_back(member);
    return;
  }
  surface.x0 = x0;
  surface.x1 = x1;
  surface.z0 = z0;
  surface.z1 = z1;
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      cells_[static_cast<size_t>(CellAt(x, z))].surfaces.push_back(member);
    }
}

uint64_t& SelectableIndex::SeenBy(Selectable& s) { return s.index_place_.seen; }

void SelectableIndex::UnplaceSurface(Surface& surface) {
  if (!surface.placed) return;
  surface.placed = false;
  const auto drop = [&](std::vector<Member>& members) {
    for (size_t i = 0; i < members.size(); ++i)
      if (members[i].s == surface.s) {
        members[i] = members.back();
        members.pop_back();
        return;
      }
  };
  if (surface.loose) {
    drop(loose_surfaces_);
    return;
  }
  for (int z = surface.z0; z <= surface.z1; ++z)
    for (int x = surface.x0; x <= surface.x1; ++x)
      if (const Cell* cell = Find(x, z)) drop(cells_[static_cast<size_t>(cell - cells_.data())].surfaces);
}

void SelectableIndex::Relocate(Selectable& s, glm::vec3 pos) {
  Place& place = s.index_place_;
  const int cell = Covers(pos) ? CellAt(pos) : kLoose;
  if (cell == place.cell) {
    cells_[static_cast<size_t>(cell)].items[static_cast<size_t>(place.item)].pos = pos;
    return;
  }
  // Copied before RemoveItem overwrites the slot. The copy keeps its order number, so moving never
  // changes which entry wins a tie.
  Item item = cells_[static_cast<size_t>(place.cell)].items[static_cast<size_t>(place.item)];
  RemoveItem(s);
  item.pos = pos;
  std::vector<Item>& items = cells_[static_cast<size_t>(cell)].items;
  place.cell = cell;
  place.item = static_cast<int>(items.size());
  items.push_back(item);
}

int SelectableIndex::CellAt(glm::vec3 pos) { return CellAt(CellCoord(pos.x), CellCoord(pos.z)); }

int SelectableIndex::CellAt(int x, int z) {
  auto [it, made] = cell_of_.try_emplace(Key(x, z), static_cast<int>(cells_.size()));
  if (made) {
    cells_.push_back(Cell{x, z, {}});
    // Size 2 means this is the first real cell, as cell 0 is the loose one; the bounds then start
    // from it instead of from their empty values.
    const bool grew = cells_.size() == 2 || x < min_x_ || x > max_x_ || z < min_z_ || z > max_z_;
    if (cells_.size() == 2) {
      min_x_ = max_x_ = x;
      min_z_ = max_z_ = z;
    }
    min_x_ = std::min(min_x_, x);
    max_x_ = std::max(max_x_, x);
    min_z_ = std::min(min_z_, z);
    max_z_ = std::max(max_z_, z);
    if (grew)
      RebuildDense();
    else if (!dense_.empty())
      dense_[static_cast<size_t>(z - min_z_) * DenseWidth() + static_cast<size_t>(x - min_x_)] = it->second;
  }
  return it->second;
}

// Lays the cells out row by row along x. With x from -2 to 5 and z from 1 to 3 the width is 8, so
// cell (0, 2) is at (2 - 1) * 8 + (0 + 2) = 10. Above kMaxDense the table stays empty and Find
// uses the map.
void SelectableIndex::RebuildDense() {
  dense_.clear();
  const auto width = static_cast<uint64_t>(static_cast<int64_t>(max_x_) - min_x_ + 1);
  const auto height = static_cast<uint64_t>(static_cast<int64_t>(max_z_) - min_z_ + 1);
  if (width * height > kMaxDense) return;
  dense_.assign(static_cast<size_t>(width * height), 0);
  for (size_t i = 1; i < cells_.size(); ++i)
    dense_[static_cast<size_t>(cells_[i].z - min_z_) * DenseWidth() + static_cast<size_t>(cells_[i].x - min_x_)] =
        static_cast<int>(i);
}

// If s is itself the last item, it is copied onto its own slot and popped. Its Place is left
// stale, so the caller must set or reset it.
void SelectableIndex::RemoveItem(Selectable& s) {
  Place& place = s.index_place_;
  std::vector<Item>& items = cells_[static_cast<size_t>(place.cell)].items;
  const Item last = items.back();
  items[static_cast<size_t>(place.item)] = last;
  last.s->index_place_.item = place.item;
  items.pop_back();
}

}  // namespace tw
