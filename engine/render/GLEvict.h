#pragma once
// The GPU caches keep an entry while some frame still uses it; one left unused for longer than
// max_age frames is freed, so a scene change or a mesh edited each frame does not pile up
// buffers and textures.
#include <cstdint>

namespace tw::engine {

// `entries` maps keys to values with a `last_used` frame; `free` releases a value's GL objects.
template <class Map, class Free>
void EvictUnused(Map& entries, uint64_t frame, uint64_t max_age, Free free) {
  for (auto it = entries.begin(); it != entries.end();) {
    if (frame - it->second.last_used > max_age) {
      free(it->second);
      it = entries.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace tw::engine
