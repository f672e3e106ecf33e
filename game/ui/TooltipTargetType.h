#pragma once
// Where a hover tooltip takes its texts: from the object's content (Automatic) or from the
// TooltipTarget's own title, text and icon (Custom). The numbers are written in templates.
#include "engine/assets/Enum.h"

namespace tw {

enum class TooltipTargetType { Automatic = 0, Custom = 10 };
TW_ENUM(TooltipTargetType, Automatic, Custom)

}  // namespace tw
