#pragma once
// The survival attributes. The numbers key the attribute maps of the save data.
#include "engine/assets/Enum.h"

namespace tw {

enum class AttributeType {
  None = 0,
  Health = 2,
  Energy = 3,
  Happiness = 4,
  Hunger = 6,
  Thirst = 8,
  Heat = 10,
  Attribute5 = 50,
  Attribute6 = 60,
  Attribute7 = 70,
  Attribute8 = 80,
  Attribute9 = 90,
};
TW_ENUM(AttributeType, None, Health, Energy, Happiness, Hunger, Thirst, Heat, Attribute5, Attribute6, Attribute7, Attribute8, Attribute9)

}  // namespace tw
