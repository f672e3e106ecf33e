#pragma once
// How an item or construction wears. The numeric values are written in content and saves.
#include "engine/assets/Enum.h"

namespace tw {

enum class DurabilityType {
  None = 0,
  UsageCount = 5,  // one unit per use of the tool
  UsageTime = 8,   // game hours while equipped (constructions: always)
  Spoilage = 10,   // game hours everywhere
};
TW_ENUM(DurabilityType, None, UsageCount, UsageTime, Spoilage)

}  // namespace tw
