#pragma once
// A small cache of the strings written lately, so a name that recurs everywhere (an item id, a
// scene name) is written once and referred to after that. Deliberately not a table of every
// string: a save holds hundreds of thousands of uids, and a table that size costs a cache miss
// per string, which would be most of the time of a save. The other common repeat, a map key
// that comes back as a field of the record it keys, the writer links by itself, and keys stay
// out of the cache. A repeat that is
// missed is written again, which is just as valid, only longer.
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace tw::engine::nrbf {

class StringTable {
 public:
  void Clear();
  // The id of an equal string written before, or 0.
  int32_t Find(std::string_view s, uint64_t hash);
  void Add(std::string_view s, uint64_t hash, int32_t id);
  static uint64_t Hash(std::string_view s);
  // Equal bytes, for the short strings of a save without a call into memcmp.
  static bool Equal(std::string_view a, std::string_view b) {
    const size_t n = a.size();
    if (n != b.size()) return false;
    if (n >= 8 && n <= 16) {
      uint64_t a0, a1, b0, b1;
      std::memcpy(&a0, a.data(), 8);
      std::memcpy(&b0, b.data(), 8);
      std::memcpy(&a1, a.data() + n - 8, 8);
      std::memcpy(&b1, b.data() + n - 8, 8);
      return ((a0 ^ b0) | (a1 ^ b1)) == 0;
    }
    return std::memcmp(a.data(), b.data(), n) == 0;
  }

 private:
  struct Cached {
    uint64_t hash = 0;
    const char* data = nullptr;
    uint32_t size = 0;
    int32_t id = 0;  // 0 marks an empty way; string ids are positive
    uint32_t hits = 0;
  };
  static constexpr size_t kSets = 1024;  // of two ways each: small enough to stay in cache

  std::vector<Cached> cache_ = std::vector<Cached>(2 * kSets);
};

}  // namespace tw::engine::nrbf
