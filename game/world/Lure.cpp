/*
 * Keeps lures in a shared list from OnCreate to OnDestroy, so that an animal can ask which one
 * draws it at its position.
 */
#include "game/world/Lure.h"

#include <glm/geometric.hpp>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/world/RegistryQueries.h"
#include "game/world/Selectable.h"

namespace tw {

TW_REGISTER_COMPONENT(Lure, 0)

namespace {
const bool kInstalled = [] {
  engine::Runtime::AddShutdownHook([] { Lure::lure_list.Clear(); });
  return true;
}();
}  // namespace

glm::vec3 Lure::GetPosition() const { return transform().GetPosition(); }

Lure* Lure::GetNearestInRange(glm::vec3 pos) {
  Lure* best = nullptr;
  float min_dist = kNoRange;
  for (Lure* lure : lure_list.Raw()) {
    if (!lure) continue;
    const float d = glm::distance(lure->GetPosition(), pos);
    // Each lure is held to its own range first, then the nearest wins: one 6 away with range 5 is
    // passed over for one 8 away with range 10.
    if (d < lure->range && d < min_dist) {
      min_dist = d;
      best = lure;
    }
  }
  return best;
}

Lure* Lure::GetNearest(glm::vec3 pos, float range) { return NearestIn(lure_list, pos, range); }

void Lure::Kill() {
  if (Selectable* select = selectable.Get()) select->Destroy();
  else runtime().Destroy(object());
}

void Lure::OnCreate() {
  lure_list.Add(this, list_slot_);
  selectable = GetComponent<Selectable>();
}

void Lure::OnDestroy() { lure_list.Remove(list_slot_); }

}  // namespace tw
