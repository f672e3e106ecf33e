#pragma once
#include <cmath>

#include <glm/glm.hpp>

namespace tw::engine {

// Designers pick colours in sRGB; light adds up in linear values.
inline float SrgbToLinear(float c) {
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
inline glm::vec3 SrgbToLinear(const glm::vec3& c) { return {SrgbToLinear(c.r), SrgbToLinear(c.g), SrgbToLinear(c.b)}; }

}  // namespace tw::engine
