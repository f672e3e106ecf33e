#pragma once
// How a ghost is placed. The numbers are written in templates; never renumber.
#include "engine/assets/Enum.h"

namespace tw {

enum class BuildableType {
  Default = 0,  // free placement
  Grid = 10,    // position on a square grid, heading in quarter turns
};
TW_ENUM(BuildableType, Default, Grid)

}  // namespace tw
