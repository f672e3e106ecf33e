#pragma once

#include "engine/physics/ColliderHandle.h"

namespace tw::engine {

// A pair that started touching during the last step; at least one of the two is a trigger.
struct TriggerContact {
  ColliderHandle trigger;
  ColliderHandle other;
};

}  // namespace tw::engine
