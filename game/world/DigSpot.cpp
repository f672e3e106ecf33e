/*
 * Keeps each spot in the shared list from creation to destruction for the nearest query, and
 * leaves digging to the Destructible on the same object.
 */
#include "game/world/DigSpot.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/world/Destructible.h"
#include "game/world/RegistryQueries.h"

namespace tw {

TW_REGISTER_COMPONENT(DigSpot, 0)

namespace {

const bool kInstalled = [] {
  engine::Runtime::AddShutdownHook([] { DigSpot::dig_list.Clear(); });
  return true;
}();

}  // namespace

void DigSpot::Dig() {
  // A Destructible already dead ignores Kill, so digging twice drops the loot once.
  if (Destructible* d = destruct.Get()) d->Kill();
}

glm::vec3 DigSpot::GetPosition() const { return transform().GetPosition(); }

DigSpot* DigSpot::GetNearest(glm::vec3 pos, float range) { return NearestIn(dig_list, pos, range); }

void DigSpot::OnCreate() {
  dig_list.Add(this, dig_slot_);
  destruct = GetComponent<Destructible>();
}

void DigSpot::OnDestroy() { dig_list.Remove(dig_slot_); }

}  // namespace tw
