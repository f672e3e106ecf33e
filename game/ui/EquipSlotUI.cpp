#include "game/ui/EquipSlotUI.h"

namespace tw {

TW_REGISTER_COMPONENT(EquipSlotUI, 0)

void EquipSlotUI::OnStart() {
  ItemSlot::OnStart();
  // The equipment is keyed by equip slot, so the cell answers to that number, not its position.
  index = static_cast<int>(equip_slot);
}

}  // namespace tw
