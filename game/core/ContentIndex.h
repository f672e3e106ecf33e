#pragma once
// Item and construction lookups by id for the wear pass, which looks up the content of every
// record of the save every frame. The catalogues answer the same questions, but their hashing
// costs more than the rest of the pass; this index hashes an id in a few instructions and sits
// in a small flat table. Refresh() rebuilds it when a catalogue changed, so it always answers as
// ItemData::Get and ConstructionData::Get do.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace tw {

class ItemData;
class ConstructionData;

class ContentIndex {
 public:
  // Cheap when nothing changed: one pass over the catalogues.
  void Refresh();
  // Grows each time Refresh rebuilds: what was found before may have gone.
  uint64_t generation() const { return generation_; }

  const ItemData* Item(const std::string& id) const { return items_.Find(id); }
  const ConstructionData* Construction(const std::string& id) const { return constructions_.Find(id); }

  // A 64-bit hash of a short string, read eight bytes at a time.
  static uint64_t Hash(const std::string& s);
  // Byte equality of two strings of length n, without a call for short ones.
  static bool Equal(const char* a, const char* b, size_t n);

 private:
  template <class T>
  class Table {
   public:
    bool IsBuiltFrom(const std::vector<const T*>& entries) const;
    // Empties the table for the entries of that catalogue and room for `ids` ids; then Insert.
    void Reset(const std::vector<const T*>& entries, size_t ids);
    // The first entry of an id wins.
    void Insert(const std::string& id, const T* entry);
    const T* Find(const std::string& id) const {
      if (slots_.empty()) return nullptr;
      const uint64_t hash = Hash(id);
      for (size_t i = hash & mask_;; i = (i + 1) & mask_) {
        const Slot& slot = slots_[i];
        if (!slot.entry) return nullptr;
        if (slot.hash == hash && slot.id.size() == id.size() && Equal(slot.id.data(), id.data(), id.size()))
          return slot.entry;
      }
    }
   private:
    // A copy of the id, so a probe stays inside the table instead of visiting the asset.
    struct Slot {
      uint64_t hash = 0;
      const T* entry = nullptr;
      std::string id;
    };
    std::vector<Slot> slots_;
    size_t mask_ = 0;
    // What the table was built from, to notice a changed catalogue.
    std::vector<const T*> source_;
    std::vector<std::string> source_ids_;
  };

  Table<ItemData> items_;
  Table<ConstructionData> constructions_;
  uint64_t generation_ = 0;
};

namespace content_index_detail {

inline uint64_t Load64(const char* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

inline uint64_t Load32(const char* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

inline uint64_t Mix(uint64_t a, uint64_t b) {
  const uint64_t y = b * 0xe7037ed1a0b428dbull;
  uint64_t x = (a * 0xa0761d6478bd642full) ^ ((y << 31) | (y >> 33));
  x ^= x >> 32;
  x *= 0x9e3779b97f4a7c15ull;
  return x ^ (x >> 29);
}

}  // namespace content_index_detail

inline bool ContentIndex::Equal(const char* a, const char* b, size_t n) {
  using namespace content_index_detail;
  if (n > 16) return std::memcmp(a, b, n) == 0;
  if (n >= 8) return Load64(a) == Load64(b) && Load64(a + n - 8) == Load64(b + n - 8);
  if (n >= 4) return Load32(a) == Load32(b) && Load32(a + n - 4) == Load32(b + n - 4);
  for (size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

inline uint64_t ContentIndex::Hash(const std::string& s) {
  using namespace content_index_detail;
  const char* p = s.data();
  const size_t n = s.size();
  uint64_t h = 0x8bb84b93962eacc9ull ^ n;
  size_t i = 0;
  for (; i + 16 < n; i += 16) h = Mix(Load64(p + i) ^ h, Load64(p + i + 8));
  const size_t rest = n - i;
  uint64_t a = 0, b = 0;
  if (rest >= 8) {
    a = Load64(p + i);
    b = Load64(p + n - 8);
  } else if (rest >= 4) {
    a = Load32(p + i);
    b = Load32(p + n - 4);
  } else if (rest > 0) {
    a = (static_cast<uint64_t>(static_cast<unsigned char>(p[i])) << 16) |
        (static_cast<uint64_t>(static_cast<unsigned char>(p[i + rest / 2])) << 8) |
        static_cast<unsigned char>(p[n - 1]);
  }
  return Mix(a ^ h, b ^ 0x589965cc75374cc3ull);
}

}  // namespace tw
