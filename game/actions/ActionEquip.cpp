/*
 * Toggles an item between being carried and being worn. One helper, WornIn, decides which side the
 * cell is on, and both the action and the button title follow it, so the label matches what a
 * click does.
 */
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

namespace {

// The cell of the equipment the item is worn in, or null for a cell of any other inventory.
const EquipSlotUI* WornIn(ItemSlot* slot) {
  const InventoryData* inventory = slot_access::Inventory(slot);
  const auto* worn = dynamic_cast<const EquipSlotUI*>(slot);
  // Both must hold: the cell is an equipment cell and its inventory is of the equipment type.
  return inventory && inventory->type == InventoryType::Equipment ? worn : nullptr;
}

}  // namespace

void ActionEquip::DoAction(PlayerCharacter* character, ItemSlot* slot) const {
  PlayerCharacterInventory* items = slot_access::Items(character);
  InventoryData* inventory = slot_access::Inventory(slot);
  if (!items || !inventory) return;
  // Taking off goes by equip slot, putting on by the cell's index.
  if (const EquipSlotUI* worn = WornIn(slot)) items->UnequipItem(worn->equip_slot);
  else items->EquipItem(inventory, slot->index);
}

std::string ActionEquip::GetTitle(PlayerCharacter*, ItemSlot* slot) const {
  return WornIn(slot) ? unequip_title : title;
}

}  // namespace tw
