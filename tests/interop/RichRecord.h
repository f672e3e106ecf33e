#pragma once
// The rich record of RichRecord.cs, built value for value in C++, with the map orders that the
// C# side gets from its removals written out as plain insertion orders.
#include "tests/interop/SaveRecords.h"

namespace tw::interop {

PlayerData MakeRichRecord();

}  // namespace tw::interop
