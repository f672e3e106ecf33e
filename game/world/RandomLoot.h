#pragma once
// One possible drop of a destructible: the content and the chance (0 to 1) that it drops.
#include "engine/assets/Field.h"
#include "game/content/CraftData.h"

namespace tw {

struct RandomLoot {
  const CraftData* item = nullptr;
  float probability = 0.0f;

  template <class F>
  static void Describe(F& f) {
    f.Field("item", &RandomLoot::item).Field("probability", &RandomLoot::probability);
  }
};

}  // namespace tw
