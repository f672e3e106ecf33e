#pragma once
// The game's one rounding of a float to a whole number: to the nearest, halves to the even
// neighbour (2.5 to 2, 3.5 to 4, -0.5 to 0). Worked out by hand rather than by the
// floating-point environment, whose rounding mode a library may have changed.
#include <climits>
#include <cmath>

namespace tw {

inline double RoundHalfEven(double value) {
  const double down = std::floor(value);
  const double rest = value - down;  // exact for a true half; a near miss stays on its side
  if (rest < 0.5) return down;
  if (rest > 0.5) return down + 1.0;
  return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}

inline float RoundHalfEven(float value) { return static_cast<float>(RoundHalfEven(static_cast<double>(value))); }

// Not a number gives 0; what an int cannot hold gives its nearest end.
inline int RoundToInt(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = RoundHalfEven(value);
  if (rounded <= static_cast<double>(INT_MIN)) return INT_MIN;
  if (rounded >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(rounded);
}

}  // namespace tw
