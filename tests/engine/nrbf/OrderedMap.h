/*
 * Keeps pairs in a vector in the order they came in, with a hash index from key to position for
 * lookup.
 */
#pragma once
// A map for tests that iterates in insertion order, as the save data's maps do.
#include <unordered_map>
#include <utility>
#include <vector>

namespace tw::engine::nrbf::test {

template <class K, class V>
struct OrderedMap {
  using key_type = K;
  using mapped_type = V;
  std::vector<std::pair<K, V>> entries;

  size_t size() const { return entries.size(); }
  void clear() {
    entries.clear();
    index.clear();
  }
  auto begin() const { return entries.begin(); }
  auto end() const { return entries.end(); }
  bool try_emplace(K&& k, V&& v) {
    // Asking the index first leaves a repeated key with its first value; the key is copied there
    // before it is moved.
    if (!index.try_emplace(k, entries.size()).second) return false;
    entries.emplace_back(std::move(k), std::move(v));
    return true;
  }
  const V* find(const K& k) const {
    const auto it = index.find(k);
    return it == index.end() ? nullptr : &entries[it->second].second;
  }
  // Order counts: the same pairs inserted in another order compare unequal.
  bool operator==(const OrderedMap& o) const { return entries == o.entries; }

 private:
  std::unordered_map<K, size_t> index;
};

}  // namespace tw::engine::nrbf::test
