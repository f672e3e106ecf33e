#pragma once
// Which hand or side an equipped object attaches to.
#include "engine/assets/Enum.h"

namespace tw {

enum class EquipSide {
  Default = 0,
  Right = 2,
  Left = 4,
};
TW_ENUM(EquipSide, Default, Right, Left)

}  // namespace tw
