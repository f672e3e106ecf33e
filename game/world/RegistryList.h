#pragma once
// A registry of live world objects in the order they entered it. Removal is O(1): it leaves a
// hole, and holes are closed (order kept) the next time the whole list is handed out or when
// they outnumber the entries. So a pass that switches thousands of objects never shifts the
// list once per object.
//
// Each member keeps its place in an int of its own (-1 when not listed), given at Add.
// Walks inside this folder use Raw() and skip null holes; everyone else reads Items(). An entry
// removed while a caller walks Items() reads as null; adding while walking is not allowed.
#include <cstddef>
#include <vector>

namespace tw {

template <class T>
class RegistryList {
 public:
  void Add(T* item, int& slot) {
    if (slot >= 0) return;
    if (holes_ > 32 && holes_ * 2 > items_.size()) Compact();
    slot = static_cast<int>(items_.size());
    items_.push_back(item);
    slots_.push_back(&slot);
  }
  void Remove(int& slot) {
    if (slot < 0) return;
    items_[static_cast<size_t>(slot)] = nullptr;
    slots_[static_cast<size_t>(slot)] = nullptr;
    slot = -1;
    ++holes_;
  }
  void Clear() {
    for (int* s : slots_)
      if (s) *s = -1;
    items_.clear();
    slots_.clear();
    holes_ = 0;
  }

  // Without holes.
  const std::vector<T*>& Items() {
    Compact();
    return items_;
  }
  // May hold nulls where entries left.
  const std::vector<T*>& Raw() const { return items_; }
  size_t Count() const { return items_.size() - holes_; }
  bool Empty() const { return Count() == 0; }

 private:
  void Compact() {
    if (holes_ == 0) return;
    size_t out = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
      if (!items_[i]) continue;
      items_[out] = items_[i];
      slots_[out] = slots_[i];
      *slots_[out] = static_cast<int>(out);
      ++out;
    }
    items_.resize(out);
    slots_.resize(out);
    holes_ = 0;
  }

  std::vector<T*> items_;
  std::vector<int*> slots_;
  size_t holes_ = 0;
};

}  // namespace tw
