#pragma once
// A plant the player sowed, in any scene, kept under its uid.
#include <string>

#include "game/core/QuaternionData.h"
#include "game/core/Vector3Data.h"

namespace tw {

struct SowedPlantData {
  std::string uid;
  std::string plant_id;
  std::string scene;
  Vector3Data pos;
  QuaternionData rot;
  int growth_stage = 0;  // index of the current growth stage

  template <class S, class V>
  static void VisitFields(S& s, V& v) {
    v("uid", s.uid);
    v("plant_id", s.plant_id);
    v("scene", s.scene);
    v("pos", s.pos);
    v("rot", s.rot);
    v("growth_stage", s.growth_stage);
  }
  template <class V>
  void Visit(V& v) { VisitFields(*this, v); }
  template <class V>
  void Visit(V& v) const { VisitFields(*this, v); }

  bool operator==(const SowedPlantData&) const = default;
};

}  // namespace tw
