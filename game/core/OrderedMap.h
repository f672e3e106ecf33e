#pragma once
// The keyed collection of the save data. It walks its entries in insertion order, and a key added
// after removals takes the place of the most recently removed entry (last removed, first reused),
// which is how .NET's Dictionary reuses freed entries. The order is visible to the player (the
// first matching stack wins in inventories, panels list stacks in it) and it is the order of the
// pairs in a save file, so every keyed collection of a save uses this one type.
//
// Entries live in fixed blocks that never move: a pointer to a value stays valid until its key is
// removed, the map is cleared or the map is destroyed, whatever else is added meanwhile. A map
// cannot change while it is walked; collect the keys first and remove them afterwards.
#include <algorithm>
#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <tuple>
#include <utility>
#include <vector>

namespace tw {

namespace ordered_map_detail {
inline std::atomic<uint64_t> last_stamp{0};
inline uint64_t NextStamp() { return last_stamp.fetch_add(1, std::memory_order_relaxed) + 1; }
}  // namespace ordered_map_detail

template <class K, class V, class Hash = std::hash<K>, class Eq = std::equal_to<K>>
class OrderedMap {
 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<const K, V>;
  using size_type = size_t;

  template <bool Const>
  class Iter {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = OrderedMap::value_type;
    using difference_type = std::ptrdiff_t;
    using pointer = std::conditional_t<Const, const value_type*, value_type*>;
    using reference = std::conditional_t<Const, const value_type&, value_type&>;
    using Map = std::conditional_t<Const, const OrderedMap, OrderedMap>;

    Iter() = default;
    Iter(Map* map, int32_t index) : map_(map), index_(index) {}
    template <bool C = Const>
      requires C
    Iter(const Iter<false>& o) : map_(o.map_), index_(o.index_) {}

    reference operator*() const { return *map_->Slot(index_); }
    pointer operator->() const { return map_->Slot(index_); }
    Iter& operator++() {
      index_ = map_->NextUsed(index_ + 1);
      return *this;
    }
    Iter operator++(int) {
      Iter old = *this;
      ++*this;
      return old;
    }
    friend bool operator==(const Iter& a, const Iter& b) { return a.index_ == b.index_; }
    // Position in the entry array: the map's iteration rank, counting freed places.
    int32_t index() const { return index_; }

   private:
    friend class Iter<true>;
    Map* map_ = nullptr;
    int32_t index_ = 0;
  };
  using iterator = Iter<false>;
  using const_iterator = Iter<true>;

  OrderedMap() = default;
  ~OrderedMap() { DestroyAll(); }

  OrderedMap(const OrderedMap& o)
      : meta_(o.meta_), buckets_(o.buckets_), free_list_(o.free_list_), free_count_(o.free_count_), version_(o.version_),
        stamp_(ordered_map_detail::NextStamp()) {
    // Same places, same free list: a copy keeps both the order and the order of reuse.
    while (Capacity() < meta_.size()) blocks_.push_back(std::make_unique<Storage[]>(kBlockSize));
    for (int32_t i = 0; i < static_cast<int32_t>(meta_.size()); ++i)
      if (IsUsed(i)) new (Raw(i)) value_type(*o.Slot(i));
  }
  OrderedMap(OrderedMap&& o) noexcept { Take(o); }
  OrderedMap& operator=(const OrderedMap& o) {
    if (this != &o) {
      OrderedMap copy(o);
      *this = std::move(copy);
    }
    return *this;
  }
  OrderedMap& operator=(OrderedMap&& o) noexcept {
    if (this != &o) {
      DestroyAll();
      Take(o);
    }
    return *this;
  }
  OrderedMap(std::initializer_list<std::pair<K, V>> pairs) {
    for (const auto& [k, v] : pairs) try_emplace(k, v);
  }

  size_t size() const { return meta_.size() - static_cast<size_t>(free_count_); }
  bool empty() const { return size() == 0; }
  // Counts every change, as .NET's Dictionary does; a walk can compare it to catch a change.
  uint32_t version() const { return version_; }
  // Unlike the version, no two states of any maps share it: it changes with every change, copy
  // and move, so a cache of pointers into one map can tell when it must be built again.
  uint64_t stamp() const { return stamp_; }

  iterator begin() { return iterator(this, NextUsed(0)); }
  iterator end() { return iterator(this, End()); }
  const_iterator begin() const { return const_iterator(this, NextUsed(0)); }
  const_iterator end() const { return const_iterator(this, End()); }

  iterator find(const K& key) { return iterator(this, Find(key)); }
  const_iterator find(const K& key) const { return const_iterator(this, Find(key)); }
  bool contains(const K& key) const { return Find(key) != End(); }
  // The value under key, or null.
  V* get(const K& key) {
    const int32_t i = Find(key);
    return i == End() ? nullptr : &Slot(i)->second;
  }
  const V* get(const K& key) const {
    const int32_t i = Find(key);
    return i == End() ? nullptr : &Slot(i)->second;
  }

  // Adds the key with a value made from args unless it is present; a present key keeps its value.
  template <class KK, class... A>
  std::pair<iterator, bool> try_emplace(KK&& key, A&&... args) {
    const size_t hash = Hash{}(key);
    if (const int32_t i = FindHashed(key, hash); i != End()) return {iterator(this, i), false};
    const int32_t i = Insert(hash, std::piecewise_construct, std::forward_as_tuple(std::forward<KK>(key)),
                             std::forward_as_tuple(std::forward<A>(args)...));
    return {iterator(this, i), true};
  }
  // Sets the value under key; a present key keeps its place in the order.
  template <class KK, class VV>
  std::pair<iterator, bool> insert_or_assign(KK&& key, VV&& value) {
    auto [it, added] = try_emplace(std::forward<KK>(key), std::forward<VV>(value));
    if (!added) {
      it->second = std::forward<VV>(value);
      Changed();
    }
    return {it, added};
  }
  // The value under key, added default-made when absent.
  V& operator[](const K& key) { return try_emplace(key).first->second; }

  // Removes the key if present; its place is the next one an added key takes.
  size_t erase(const K& key) {
    if (buckets_.empty()) return 0;
    const size_t hash = Hash{}(key);
    int32_t* link = &buckets_[hash & (buckets_.size() - 1)];
    for (int32_t i = *link; i >= 0; link = &meta_[i].next, i = *link) {
      if (meta_[i].hash != hash || !Eq{}(Slot(i)->first, key)) continue;
      *link = meta_[i].next;
      Slot(i)->~value_type();
      meta_[i].next = kStartOfFreeList - free_list_;
      free_list_ = i;
      ++free_count_;
      Changed();
      return 1;
    }
    return 0;
  }

  void clear() {
    DestroyAll();
    meta_.clear();
    std::fill(buckets_.begin(), buckets_.end(), -1);
    free_list_ = -1;
    free_count_ = 0;
    Changed();
  }

  void reserve(size_t count) {
    while (Capacity() < count) blocks_.push_back(std::make_unique<Storage[]>(kBlockSize));
    meta_.reserve(count);
    if (count > buckets_.size()) Rehash(BucketCountFor(count));
  }

  friend bool operator==(const OrderedMap& a, const OrderedMap& b)
    requires std::equality_comparable<K> && std::equality_comparable<V>
  {
    if (a.size() != b.size()) return false;
    auto ib = b.begin();
    for (const auto& [k, v] : a) {
      if (!(k == ib->first) || !(v == ib->second)) return false;
      ++ib;
    }
    return true;
  }

 private:
  static constexpr int kBlockShift = 6;
  static constexpr size_t kBlockSize = size_t{1} << kBlockShift;
  // A used entry's `next` links its bucket chain (-1 ends it); a free entry's `next` holds the
  // free list below this value, so `next` < -1 marks a free place.
  static constexpr int32_t kStartOfFreeList = -3;

  struct Meta {
    size_t hash;
    int32_t next;
  };
  struct Storage {
    alignas(value_type) unsigned char bytes[sizeof(value_type)];
  };

  void Changed() {
    ++version_;
    stamp_ = ordered_map_detail::NextStamp();
  }
  bool IsUsed(int32_t i) const { return meta_[i].next >= -1; }
  int32_t End() const { return static_cast<int32_t>(meta_.size()); }
  size_t Capacity() const { return blocks_.size() * kBlockSize; }
  void* Raw(int32_t i) const { return blocks_[static_cast<size_t>(i) >> kBlockShift][i & (kBlockSize - 1)].bytes; }
  value_type* Slot(int32_t i) const { return std::launder(reinterpret_cast<value_type*>(Raw(i))); }
  int32_t NextUsed(int32_t i) const {
    const int32_t end = End();
    while (i < end && !IsUsed(i)) ++i;
    return i;
  }

  int32_t Find(const K& key) const { return buckets_.empty() ? End() : FindHashed(key, Hash{}(key)); }
  int32_t FindHashed(const K& key, size_t hash) const {
    if (buckets_.empty()) return End();
    for (int32_t i = buckets_[hash & (buckets_.size() - 1)]; i >= 0; i = meta_[i].next)
      if (meta_[i].hash == hash && Eq{}(Slot(i)->first, key)) return i;
    return End();
  }

  template <class... A>
  int32_t Insert(size_t hash, A&&... args) {
    if (size() + 1 > buckets_.size()) Rehash(BucketCountFor(size() + 1));
    const bool reuse = free_count_ > 0;
    const int32_t i = reuse ? free_list_ : End();
    if (!reuse && Capacity() <= meta_.size()) blocks_.push_back(std::make_unique<Storage[]>(kBlockSize));
    new (Raw(i)) value_type(std::forward<A>(args)...);  // built before any bookkeeping changes
    if (reuse) {
      free_list_ = kStartOfFreeList - meta_[i].next;
      --free_count_;
    } else {
      meta_.push_back({});
    }
    int32_t& head = buckets_[hash & (buckets_.size() - 1)];
    meta_[i] = {hash, head};
    head = i;
    Changed();
    return i;
  }

  static size_t BucketCountFor(size_t count) {
    size_t n = 8;
    while (n < count) n *= 2;
    return n;
  }
  void Rehash(size_t bucket_count) {
    buckets_.assign(bucket_count, -1);
    for (int32_t i = 0; i < End(); ++i) {
      if (!IsUsed(i)) continue;
      int32_t& head = buckets_[meta_[i].hash & (bucket_count - 1)];
      meta_[i].next = head;
      head = i;
    }
  }

  void DestroyAll() {
    if constexpr (!std::is_trivially_destructible_v<value_type>)
      for (int32_t i = 0; i < End(); ++i)
        if (IsUsed(i)) Slot(i)->~value_type();
  }
  void Take(OrderedMap& o) noexcept {
    meta_ = std::move(o.meta_);
    blocks_ = std::move(o.blocks_);
    buckets_ = std::move(o.buckets_);
    free_list_ = std::exchange(o.free_list_, -1);
    free_count_ = std::exchange(o.free_count_, 0);
    version_ = o.version_;
    stamp_ = ordered_map_detail::NextStamp();
    o.meta_.clear();
    o.blocks_.clear();
    o.buckets_.clear();
    o.Changed();
  }

  std::vector<Meta> meta_;  // one per place ever used, in iteration order
  std::vector<std::unique_ptr<Storage[]>> blocks_;
  std::vector<int32_t> buckets_;  // chain heads; the count is a power of two
  int32_t free_list_ = -1;
  int32_t free_count_ = 0;
  uint32_t version_ = 0;
  uint64_t stamp_ = ordered_map_detail::NextStamp();
};

}  // namespace tw
