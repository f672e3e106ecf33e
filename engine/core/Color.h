#pragma once
#include <glm/glm.hpp>

namespace tw::engine {

// RGBA in [0, 1], sRGB as designers pick colours. Written "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)].
struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  glm::vec4 vec() const { return {r, g, b, a}; }
  static Color FromVec(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }
  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace tw::engine
