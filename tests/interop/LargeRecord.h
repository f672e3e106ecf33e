#pragma once
// The large save of the save benchmark, built the same way as LargeRecord.cs: 100,000 dropped
// items, 1,000 inventories of 20 stacks, 50,000 custom values and 5,000 plants.
#include "tests/interop/SaveRecords.h"

namespace tw::interop {

PlayerData MakeLargeRecord();

}  // namespace tw::interop
