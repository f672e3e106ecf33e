#pragma once
// A cell of the equipment: it stands for one equip slot and takes that slot's number as its
// index, so the equipment panel addresses its cells by equip slot rather than by position.
#include "game/content/EquipSlot.h"
#include "game/ui/ItemSlot.h"

namespace tw {

class EquipSlotUI : public ItemSlot {
 public:
  EquipSlot equip_slot = EquipSlot::None;

  void OnStart() override;

  template <class F>
  static void Describe(F& f) {
    ItemSlot::Describe(f);
    f.Field("equip_slot", &EquipSlotUI::equip_slot);
  }
};

}  // namespace tw
