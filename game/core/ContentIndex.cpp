#include "game/core/ContentIndex.h"

#include "game/content/ConstructionData.h"
#include "game/content/ItemData.h"

namespace tw {

template <class T>
bool ContentIndex::Table<T>::IsBuiltFrom(const std::vector<const T*>& entries) const {
  if (entries != source_) return false;
  // The same objects may have been given other ids since.
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i] && entries[i]->id != source_ids_[i]) return false;
  return true;
}

template <class T>
void ContentIndex::Table<T>::Reset(const std::vector<const T*>& entries, size_t ids) {
  source_ = entries;
  source_ids_.clear();
  for (const T* entry : entries) source_ids_.push_back(entry ? entry->id : std::string());
  size_t count = 16;
  while (count < ids * 2) count *= 2;  // at most half full: probes stay short and always end
  slots_.assign(count, Slot{});
  mask_ = count - 1;
}

template <class T>
void ContentIndex::Table<T>::Insert(const std::string& id, const T* entry) {
  if (!entry || id.empty() || Find(id)) return;
  const uint64_t hash = Hash(id);
  size_t i = hash & mask_;
  while (slots_[i].entry) i = (i + 1) & mask_;
  slots_[i] = Slot{hash, entry, id};
}

void ContentIndex::Refresh() {
  if (!items_.IsBuiltFrom(ItemData::GetAll())) {
    // Items are found through their map, which keeps the first item of an id.
    items_.Reset(ItemData::GetAll(), ItemData::item_dict.size());
    for (const auto& [id, item] : ItemData::item_dict) items_.Insert(id, item);
    ++generation_;
  }
  if (!constructions_.IsBuiltFrom(ConstructionData::GetAll())) {
    constructions_.Reset(ConstructionData::GetAll(), ConstructionData::GetAll().size());
    for (const ConstructionData* built : ConstructionData::GetAll())
      if (built) constructions_.Insert(built->id, built);
    ++generation_;
  }
}

}  // namespace tw
