#include "game/actions/ActionSplit.h"

#include "game/actions/SlotAccess.h"
#include "game/content/ItemData.h"
#include "game/core/UniqueID.h"

namespace tw {

TW_REGISTER_ASSET(ActionSplit)

namespace {

constexpr int kUidMin = 11;
constexpr int kUidMax = 17;  // exclusive

// The half needs a cell of its own: an inventory that could only stack it back onto the stack it
// came from has no room for it. Equipment cells are equip slots, never a free cell.
bool HasRoomFor(const InventoryData* inventory) {
  return inventory && inventory->type != InventoryType::Equipment && inventory->GetFirstEmptySlot() >= 0;
}

}  // namespace

bool ActionSplit::CanDoAction(PlayerCharacter* character, ItemSlot* slot) const {
  const InventoryItemData* stack = slot_access::Stack(slot);
  const PlayerCharacterInventory* items = slot_access::Items(character);
  return slot_access::Item(slot) && stack && stack->quantity >= 2 && items && items->HasEmptySlot();
}

void ActionSplit::DoAction(PlayerCharacter* character, ItemSlot* slot) const {
  InventoryData* inventory = slot_access::Inventory(slot);
  const InventoryItemData* stack = slot_access::Stack(slot);
  const ItemData* item = stack ? stack->GetItem() : nullptr;
  PlayerCharacterInventory* items = slot_access::Items(character);
  if (!item || !items || stack->quantity < 2) return;
  const int half = stack->quantity / 2;

  InventoryData* target = nullptr;
  if (HasRoomFor(inventory)) target = inventory;
  else if (HasRoomFor(items->GetInventoryData())) target = items->GetInventoryData();
  else if (HasRoomFor(items->GetBagData())) target = items->GetBagData();
  if (!target) return;

  // A copy: removing from the stack replaces its record.
  const InventoryItemData kept = *stack;
  inventory->RemoveItemAt(slot->index, half);
  target->AddItemAt(kept.item_id, target->GetFirstEmptySlot(), half, kept.durability,
                    UniqueID::GenerateUniqueID(kUidMin, kUidMax));
}

}  // namespace tw
