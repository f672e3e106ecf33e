#pragma once
// A harvested resource waiting to grow back, kept under the uid of the object that was removed.
// The clock runs it down in every scene; it regrows once its scene is loaded.
#include <string>

#include "game/core/QuaternionData.h"
#include "game/core/Vector3Data.h"

namespace tw {

struct WorldRegrowthData {
  std::string data_id;  // the content to regrow
  std::string uid;      // the removed object's uid; the regrown object gets one of its own
  std::string scene;
  Vector3Data pos;
  QuaternionData rot;
  float scale = 0.0f;
  float time = 0.0f;         // game hours left
  float probability = 0.0f;  // chance that it regrows when the time is up

  template <class S, class V>
  static void VisitFields(S& s, V& v) {
    v("data_id", s.data_id);
    v("uid", s.uid);
    v("scene", s.scene);
    v("pos", s.pos);
    v("rot", s.rot);
    v("scale", s.scale);
    v("time", s.time);
    v("probability", s.probability);
  }
  template <class V>
  void Visit(V& v) { VisitFields(*this, v); }
  template <class V>
  void Visit(V& v) const { VisitFields(*this, v); }

  bool operator==(const WorldRegrowthData&) const = default;
};

}  // namespace tw
