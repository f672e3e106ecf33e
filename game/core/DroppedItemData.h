#pragma once
// An item lying in the world, in any scene, kept under its uid.
#include <string>

#include "game/core/Vector3Data.h"

namespace tw {

struct DroppedItemData {
  std::string uid;
  std::string item_id;
  std::string scene;
  Vector3Data pos;
  int quantity = 0;
  float durability = 0.0f;  // for spoiling items, game hours left

  template <class S, class V>
  static void VisitFields(S& s, V& v) {
    v("uid", s.uid);
    v("item_id", s.item_id);
    v("scene", s.scene);
    v("pos", s.pos);
    v("quantity", s.quantity);
    v("durability", s.durability);
  }
  template <class V>
  void Visit(V& v) { VisitFields(*this, v); }
  template <class V>
  void Visit(V& v) const { VisitFields(*this, v); }

  bool operator==(const DroppedItemData&) const = default;
};

}  // namespace tw
