#pragma once
// The numeric values are written in content and saves; never renumber.
#include "engine/assets/Enum.h"

namespace tw {

enum class ItemType {
  Basic = 0,
  Consumable = 10,
  Equipment = 20,
};
TW_ENUM(ItemType, Basic, Consumable, Equipment)

}  // namespace tw
