#pragma once
// Checks of the values a save file brings, shared by the records' FixData.
#include <cmath>

#include "game/core/QuaternionData.h"
#include "game/core/Vector3Data.h"

namespace tw::save_values {

inline bool Finite(float f) { return std::isfinite(f); }
inline bool Finite(const Vector3Data& v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }
inline bool Finite(const QuaternionData& q) { return Finite(q.x) && Finite(q.y) && Finite(q.z) && Finite(q.w); }

}  // namespace tw::save_values
