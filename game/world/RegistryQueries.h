#pragma once
// The walks the world-object registries share. Nearest: strictly nearer than the best so far,
// which starts at range, so the earlier entry keeps a tie and a candidate exactly at range
// loses. Counts: strictly within range. Lookups by uid and content keep the registry's order.
#include <string>
#include <vector>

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

// The entry with that uid; none for an empty uid (objects without one share it).
template <class T>
T* FindByUID(const RegistryList<T>& list, const std::string& uid) {
  if (uid.empty()) return nullptr;
  for (T* entry : list.Raw())
    if (entry && entry->GetUID() == uid) return entry;
  return nullptr;
}

// Every entry made from that content.
template <class T, class Data>
std::vector<T*> AllOf(const RegistryList<T>& list, const Data* data) {
  std::vector<T*> out;
  for (T* entry : list.Raw())
    if (entry && entry->data == data) out.push_back(entry);
  return out;
}

}  // namespace tw
