#include "game/world/SelectableIndex.h"

#include "engine/core/Transform.h"
#include "game/world/Selectable.h"

namespace tw {

void SelectableIndex::Insert(Selectable& s) {
  Place& place = s.index_place_;
  if (place.cell >= 0) return;
  place.order = next_order_++;
  const glm::vec3 pos = s.GetPosition();
  place.cell = Covers(pos) ? CellAt(pos) : kLoose;
  std::vector<Item>& items = cells_[static_cast<size_t>(place.cell)].items;
  place.item = static_cast<int>(items.size());
  items.push_back({pos, s.surface, place.order, &s});
  if (s.surface) {
    place.surface_item = static_cast<int>(surfaces_.size());
    surfaces_.push_back({place.order, &s});
  }
  engine::Transform& t = s.GetTransform();
  on_transform_.emplace(&t, &s);
  moves_.Watch(t);
}

void SelectableIndex::Erase(Selectable& s) {
  Place& place = s.index_place_;
  if (place.cell < 0) return;
  RemoveItem(s);
  if (place.surface_item >= 0) {
    const Surface last = surfaces_.back();
    surfaces_[static_cast<size_t>(place.surface_item)] = last;
    last.s->index_place_.surface_item = place.surface_item;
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

void SelectableIndex::Clear() {
  for (Cell& cell : cells_)
    for (Item& item : cell.items) item.s->index_place_ = Place{};
  cells_.assign(1, Cell{});
  cell_of_.clear();
  dense_.clear();
  min_x_ = min_z_ = 0;
  max_x_ = max_z_ = -1;
  surfaces_.clear();
  moves_.Clear();
  on_transform_.clear();
}

void SelectableIndex::Sync() {
  while (engine::Transform* t = moves_.TakeMoved()) {
    auto [first, last] = on_transform_.equal_range(t);
    for (auto it = first; it != last; ++it) Relocate(*it->second, it->second->GetPosition());
  }
}

void SelectableIndex::Relocate(Selectable& s, glm::vec3 pos) {
  Place& place = s.index_place_;
  const int cell = Covers(pos) ? CellAt(pos) : kLoose;
  if (cell == place.cell) {
    cells_[static_cast<size_t>(cell)].items[static_cast<size_t>(place.item)].pos = pos;
    return;
  }
  Item item = cells_[static_cast<size_t>(place.cell)].items[static_cast<size_t>(place.item)];
  RemoveItem(s);
  item.pos = pos;
  std::vector<Item>& items = cells_[static_cast<size_t>(cell)].items;
  place.cell = cell;
  place.item = static_cast<int>(items.size());
  items.push_back(item);
}

int SelectableIndex::CellAt(glm::vec3 pos) {
  const int x = CellCoord(pos.x), z = CellCoord(pos.z);
  auto [it, made] = cell_of_.try_emplace(Key(x, z), static_cast<int>(cells_.size()));
  if (made) {
    cells_.push_back(Cell{x, z, {}});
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

void SelectableIndex::RemoveItem(Selectable& s) {
  Place& place = s.index_place_;
  std::vector<Item>& items = cells_[static_cast<size_t>(place.cell)].items;
  const Item last = items.back();
  items[static_cast<size_t>(place.item)] = last;
  last.s->index_place_.item = place.item;
  items.pop_back();
}

}  // namespace tw
