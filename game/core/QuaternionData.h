#pragma once
// A rotation as the save data stores it: four floats, x, y, z then w.
#include <string>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

namespace tw {

struct QuaternionData {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  QuaternionData() = default;
  QuaternionData(float qx, float qy, float qz, float qw) : x(qx), y(qy), z(qz), w(qw) {}
  QuaternionData(const glm::quat& q) : x(q.x), y(q.y), z(q.z), w(q.w) {}  // NOLINT: converts like the engine's rotation
  // glm::quat's constructor takes w first.
  operator glm::quat() const { return glm::quat(w, x, y, z); }

  std::string ToString() const { return fmt::format("[{}, {}, {}, {}]", x, y, z, w); }

  template <class S, class V>
  static void VisitFields(S& s, V& v) {
    v("x", s.x);
    v("y", s.y);
    v("z", s.z);
    v("w", s.w);
  }
  template <class V>
  void Visit(V& v) { VisitFields(*this, v); }
  template <class V>
  void Visit(V& v) const { VisitFields(*this, v); }

  bool operator==(const QuaternionData&) const = default;
};

}  // namespace tw
