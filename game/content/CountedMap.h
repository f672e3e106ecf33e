#pragma once
// A small map from a content record to a count that keeps the order keys were first added, so
// a recipe's ingredients are listed the way the designer wrote them.
#include <utility>
#include <vector>

namespace tw {

template <class K>
class CountedMap {
 public:
  using Entry = std::pair<K, int>;

  void Add(K key, int count) {
    for (auto& e : entries_)
      if (e.first == key) {
        e.second += count;
        return;
      }
    entries_.emplace_back(key, count);
  }
  // 0 when absent.
  int Get(K key) const {
    for (const auto& e : entries_)
      if (e.first == key) return e.second;
    return 0;
  }
  bool Contains(K key) const {
    for (const auto& e : entries_)
      if (e.first == key) return true;
    return false;
  }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace tw
