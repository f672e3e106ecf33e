#pragma once
// When a resource schedules its regrowth. The numbers are written in templates; never renumber.
#include "engine/assets/Enum.h"

namespace tw {

enum class WorldRegrowthType {
  OnDeath = 0,    // once the object is gone: its item taken or destroyed, or the object killed
  OnCreate = 10,  // once, before its first frame
};
TW_ENUM(WorldRegrowthType, OnDeath, OnCreate)

}  // namespace tw
