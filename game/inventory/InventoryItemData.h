#pragma once
// One stack in an inventory slot. A stack whose quantity changes is replaced by a new record;
// only its durability changes in place.
#include <string>
#include <utility>

namespace tw {

class ItemData;

struct InventoryItemData {
  std::string item_id;
  int quantity = 0;
  float durability = 0.0f;  // game hours for wear over time, uses for UsageCount
  std::string uid;          // links a bag to its own inventory

  InventoryItemData() = default;
  InventoryItemData(std::string id, int q, float dura, std::string stack_uid)
      : item_id(std::move(id)), quantity(q), durability(dura), uid(std::move(stack_uid)) {}

  // The content of the stack, or null when its id is not in the content.
  const ItemData* GetItem() const;

  template <class S, class V>
  static void VisitFields(S& s, V& v) {
    v("item_id", s.item_id);
    v("quantity", s.quantity);
    v("durability", s.durability);
    v("uid", s.uid);
  }
  template <class V>
  void Visit(V& v) { VisitFields(*this, v); }
  template <class V>
  void Visit(V& v) const { VisitFields(*this, v); }

  bool operator==(const InventoryItemData&) const = default;
};

}  // namespace tw
