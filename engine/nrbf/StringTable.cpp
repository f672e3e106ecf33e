#include "engine/nrbf/StringTable.h"

#include <algorithm>
#include <cstring>

namespace tw::engine::nrbf {

void StringTable::Clear() {
  std::fill(cache_.begin(), cache_.end(), Cached{});
}

uint64_t StringTable::Hash(std::string_view s) {
  // FNV-1a on 8-byte words: save strings are short ids and names, where this beats a general hash.
  uint64_t h = 0xcbf29ce484222325ull ^ s.size();
  size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    uint64_t w;
    std::memcpy(&w, s.data() + i, 8);
    h = (h ^ w) * 0x100000001b3ull;
    h ^= h >> 29;
  }
  for (; i < s.size(); ++i) h = (h ^ static_cast<uint8_t>(s[i])) * 0x100000001b3ull;
  h ^= h >> 32;
  return h * 0x9e3779b97f4a7c15ull;
}

int32_t StringTable::Find(std::string_view s, uint64_t hash) {
  Cached* set = &cache_[2 * ((hash >> 40) & (kSets - 1))];
  for (int way = 0; way < 2; ++way) {
    Cached& c = set[way];
    if (c.id != 0 && c.hash == hash && c.size == s.size() && std::memcmp(c.data, s.data(), s.size()) == 0) {
      c.hits += c.hits < 0xffff;
      return c.id;
    }
  }
  return 0;
}

void StringTable::Add(std::string_view s, uint64_t hash, int32_t id) {
  // Evict the way found less often, and age both, so a name in steady use stays.
  Cached* set = &cache_[2 * ((hash >> 40) & (kSets - 1))];
  Cached& victim = set[0].hits <= set[1].hits ? set[0] : set[1];
  set[0].hits >>= 1;
  set[1].hits >>= 1;
  victim = Cached{hash, s.data(), static_cast<uint32_t>(s.size()), id, 0};
}

}  // namespace tw::engine::nrbf
