#pragma once
// A running timed bonus of a player character.
#include "game/content/BonusType.h"

namespace tw {

struct TimedBonusData {
  BonusType bonus = BonusType::None;
  float time = 0.0f;  // game hours left
  float value = 0.0f;

  template <class S, class V>
  static void VisitFields(S& s, V& v) {
    v("bonus", s.bonus);
    v("time", s.time);
    v("value", s.value);
  }
  template <class V>
  void Visit(V& v) { VisitFields(*this, v); }
  template <class V>
  void Visit(V& v) const { VisitFields(*this, v); }

  bool operator==(const TimedBonusData&) const = default;
};

}  // namespace tw
