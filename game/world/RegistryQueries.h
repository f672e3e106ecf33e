#pragma once
// The walks the world-object registries share. Nearest: strictly nearer than the best so far,
// which starts at range, so the earlier entry keeps a tie and a candidate exactly at range
// loses. Counts: strictly within range.
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "game/world/RegistryList.h"

namespace tw {

template <class T, class Accept>
T* NearestIn(const RegistryList<T>& list, glm::vec3 pos, float range, Accept accept) {
  T* best = nullptr;
  float min_dist = range;
  for (T* entry : list.Raw()) {
    if (!entry || !accept(*entry)) continue;
    const float d = glm::distance(entry->GetPosition(), pos);
    if (d < min_dist) {
      min_dist = d;
      best = entry;
    }
  }
  return best;
}

template <class T>
T* NearestIn(const RegistryList<T>& list, glm::vec3 pos, float range) {
  return NearestIn(list, pos, range, [](const T&) { return true; });
}

template <class T, class Accept>
int CountIn(const RegistryList<T>& list, glm::vec3 pos, float range, Accept accept) {
  int count = 0;
  for (T* entry : list.Raw())
    if (entry && accept(*entry) && glm::distance(entry->GetPosition(), pos) < range) ++count;
  return count;
}

}  // namespace tw
