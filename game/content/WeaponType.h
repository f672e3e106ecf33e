#pragma once
// The numeric values are written in content and saves; never renumber.
#include "engine/assets/Enum.h"

namespace tw {

enum class WeaponType {
  None = 0,
  WeaponMelee = 10,
  WeaponRanged = 20,
};
TW_ENUM(WeaponType, None, WeaponMelee, WeaponRanged)

}  // namespace tw
