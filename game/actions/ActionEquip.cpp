#include "game/actions/ActionEquip.h"

#include "game/actions/SlotAccess.h"
#include "game/content/ItemData.h"
#include "game/ui/EquipSlotUI.h"

namespace tw {

TW_REGISTER_ASSET(ActionEquip)

bool ActionEquip::CanDoAction(PlayerCharacter*, ItemSlot* slot) const {
  const ItemData* item = slot_access::Item(slot);
  return item && item->type == ItemType::Equipment;
}

void ActionEquip::DoAction(PlayerCharacter* character, ItemSlot* slot) const {
  PlayerCharacterInventory* items = slot_access::Items(character);
  InventoryData* inventory = slot_access::Inventory(slot);
  if (!items || !inventory) return;
  const auto* worn = dynamic_cast<const EquipSlotUI*>(slot);
  if (inventory->type == InventoryType::Equipment && worn) items->UnequipItem(worn->equip_slot);
  else items->EquipItem(inventory, slot->index);
}

}  // namespace tw
