/*
 * A plain record whose single field list serves both Visit overloads, so visitors see the same
 * names in the same order.
 */
#pragma once
// A construction the player built, in any scene, kept under its uid.
#include <string>

#include "game/core/QuaternionData.h"
#include "game/core/Vector3Data.h"

namespace tw {

struct BuiltConstructionData {
  std::string uid;
  std::string construction_id;
  std::string scene;
  Vector3Data pos;
  QuaternionData rot;
  float durability = 0.0f;

  // S deduces as const or non-const, which lets one list serve both; a field missing here never
  // reaches a visitor.
  template <class S, class V>
  static void VisitFields(S& s, V& v) {
    v("uid", s.uid);
    v("construction_id", s.construction_id);
    v("scene", s.scene);
    v("pos", s.pos);
    v("rot", s.rot);
    v("durability", s.durability);
  }
  template <class V>
  void Visit(V& v) { VisitFields(*this, v); }
  template <class V>
  void Visit(V& v) const { VisitFields(*this, v); }

  bool operator==(const BuiltConstructionData&) const = default;
};

}  // namespace tw
