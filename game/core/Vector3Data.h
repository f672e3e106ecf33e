#pragma once
// A position as the save data stores it: three floats, so the record does not depend on the
// engine's vector type.
#include <string>

#include <fmt/format.h>
#include <glm/vec3.hpp>

namespace tw {

struct Vector3Data {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  Vector3Data() = default;
  Vector3Data(float vx, float vy, float vz) : x(vx), y(vy), z(vz) {}
  Vector3Data(const glm::vec3& v) : x(v.x), y(v.y), z(v.z) {}  // NOLINT: converts like the engine's vector
  operator glm::vec3() const { return {x, y, z}; }

  std::string ToString() const { return fmt::format("[{}, {}, {}]", x, y, z); }

  template <class S, class V>
  static void VisitFields(S& s, V& v) {
    v("x", s.x);
    v("y", s.y);
    v("z", s.z);
  }
  template <class V>
  void Visit(V& v) { VisitFields(*this, v); }
  template <class V>
  void Visit(V& v) const { VisitFields(*this, v); }

  bool operator==(const Vector3Data&) const = default;
};

}  // namespace tw
