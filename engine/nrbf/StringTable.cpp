#include "engine/nrbf/StringTable.h"

#include <algorithm>
#include <cstring>

namespace tw::engine::nrbf {

void StringTable::Clear() {
  std::fill(cache_.begin(), cache_.end(), Cached{});
}

uint64_t StringTable::Hash(std::string_view s) {
  // Save strings are short ids and names: two overlapping word loads cover up to 16 bytes
  // without a byte loop; longer strings add a word at a time.
  const char* p = s.data();
  const size_t n = s.size();
  auto load64 = [](const char* q) {
    uint64_t w;
    std::memcpy(&w, q, 8);
    return w;
  };
  auto load32 = [](const char* q) {
    uint32_t w;
    std::memcpy(&w, q, 4);
    return uint64_t{w};
  };
  uint64_t a = 0, b = 0;
  if (n >= 8) {
    for (size_t i = 0; i + 8 < n; i += 8) a = (a ^ load64(p + i)) * 0x9e3779b97f4a7c15ull;
    b = load64(p + n - 8);
  } else if (n >= 4) {
    a = load32(p);
    b = load32(p + n - 4);
  } else if (n > 0) {
    a = static_cast<uint8_t>(p[0]) | uint64_t{static_cast<uint8_t>(p[n / 2])} << 8 |
        uint64_t{static_cast<uint8_t>(p[n - 1])} << 16;
  }
  uint64_t h = (a ^ 0xa0761d6478bd642full) * (b ^ 0xe7037ed1a0b428dbull ^ n);
  h ^= h >> 29;
  h *= 0xbf58476d1ce4e5b9ull;
  return h ^ (h >> 32);
}

int32_t StringTable::Find(std::string_view s, uint64_t hash) {
  Cached* set = &cache_[2 * (hash & (kSets - 1))];
  for (int way = 0; way < 2; ++way) {
    Cached& c = set[way];
    if (c.id != 0 && c.hash == hash && c.size == s.size() && Equal(std::string_view(c.data, c.size), s)) {
      c.hits += c.hits < 0xffff;
      return c.id;
    }
  }
  return 0;
}

void StringTable::Add(std::string_view s, uint64_t hash, int32_t id) {
  // Evict the way found less often, and age both, so a name in steady use stays.
  Cached* set = &cache_[2 * (hash & (kSets - 1))];
  Cached& victim = set[0].hits <= set[1].hits ? set[0] : set[1];
  set[0].hits >>= 1;
  set[1].hits >>= 1;
  victim = Cached{hash, s.data(), static_cast<uint32_t>(s.size()), id, 0};
}

}  // namespace tw::engine::nrbf
