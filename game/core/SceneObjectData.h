#pragma once
// The last position of a designer-placed object that moves, kept under its uid.
#include <string>

#include "game/core/QuaternionData.h"
#include "game/core/Vector3Data.h"

namespace tw {

struct SceneObjectData {
  std::string uid;
  std::string scene;
  Vector3Data pos;
  QuaternionData rot;

  template <class S, class V>
  static void VisitFields(S& s, V& v) {
    v("uid", s.uid);
    v("scene", s.scene);
    v("pos", s.pos);
    v("rot", s.rot);
  }
  template <class V>
  void Visit(V& v) { VisitFields(*this, v); }
  template <class V>
  void Visit(V& v) const { VisitFields(*this, v); }

  bool operator==(const SceneObjectData&) const = default;
};

}  // namespace tw
