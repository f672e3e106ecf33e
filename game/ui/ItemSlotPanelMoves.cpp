// What clicks on item cells do: select, stack, swap, move one item, equip, unequip and merge.
// Every operation that finds a cell, its inventory or the player missing does nothing and
// leaves the selection as it was.
#include "engine/core/Object.h"
#include "game/content/ItemData.h"
#include "game/content/MAction.h"
#include "game/core/UniqueID.h"
#include "game/inventory/InventoryData.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterInventory.h"
#include "game/ui/EquipSlotUI.h"
#include "game/ui/ItemSlotPanel.h"

namespace tw {

namespace {

constexpr int kUidMin = 11;
constexpr int kUidMax = 17;  // exclusive

bool IsEquipment(const InventoryData* inventory) { return inventory && inventory->type == InventoryType::Equipment; }

PlayerCharacterInventory* InventoryOfPlayer(PlayerCharacter* player) { return player ? player->Inventory() : nullptr; }

}  // namespace

InventoryData* ItemSlotPanel::InventoryOf(const ItemSlot* slot) { return slot ? slot->GetInventory() : nullptr; }

// ---- slot events --------------------------------------------------------------------------------

void ItemSlotPanel::OnClick(UISlot* uslot) {
  auto* slot = dynamic_cast<ItemSlot*>(uslot);
  if (!slot) return;
  // Saved before the reset below, because the click must still be compared with the cell whose
  // menu was open.
  const int menu_slot = selected_right_slot;
  HideItemActionSelector();
  selected_right_slot = -1;

  // Searched across all panels, since the selected stack may lie in a different panel from the
  // clicked cell.
  ItemSlot* selection = GetSelectedSlotInAllPanels();
  // Clicking the cell whose menu was open only closes the menu; it neither selects nor merges.
  if (slot->index == menu_slot) {
    CancelSelection();
  } else if (selection) {
    MergeSlots(selection, slot);
    // Sent after every merge attempt, including one that changed nothing, so listeners can't take
    // it as proof of a move.
    onMergeSlot.Invoke(selection, slot);
  } else if (slot->GetCraftable()) {
    // No selected cell was found, but other panels may still mark a menu cell; clearing all of
    // them keeps a single marked cell.
    CancelSelectionAll();
    selected_slot = slot->index;
    if (const ItemData* idata = slot->GetItem()) idata->RunAutoActions(GetPlayer(), slot);
    onSelectSlot.Invoke(slot);
  }
}

void ItemSlotPanel::OnClickRight(UISlot* uslot) {
  CancelSelection();
  HideItemActionSelector();
  auto* slot = dynamic_cast<ItemSlot*>(uslot);
  const ItemData* idata = slot ? slot->GetItem() : nullptr;
  // An item without actions opens no menu, yet the old selection and menu are already gone by now.
  if (!idata || idata->actions.empty()) return;
  // Remembered so that a following left click on the same cell is taken as closing the menu.
  selected_right_slot = slot->index;
  ShowItemActionSelector(*slot);
}

void ItemSlotPanel::OnCancel(UISlot*) {
  CancelSelectionAll();
  UnfocusAll();
}

// ---- operations ---------------------------------------------------------------------------------

void ItemSlotPanel::MergeSlots(ItemSlot* selected, ItemSlot* clicked) {
  // Tries the outcomes in a fixed order: deselect, stack equal items, merge action from either
  // side, and last a swap or a single-item move. The player and limit_one_item are those of the
  // clicked panel, whose OnClick calls this.
  PlayerCharacter* player = GetPlayer();
  if (!selected || !clicked || !player) return;
  const ItemData* a = selected->GetItem();
  const ItemData* b = clicked->GetItem();
  if (a && b) {
    if (selected == clicked) {
      CancelSelection();
      return;
    }
    // With limit_one_item set, equal items skip stacking and can still reach a merge action below.
    if (a == b && !limit_one_item) {
      CombineItems(selected, clicked);
      return;
    }
    if (const MAction* action = a->FindMergeAction(b); action && action->CanDoAction(player, selected, clicked)) {
      DoMergeAction(action, selected, clicked);
      return;
    }
    // The action may belong to either item, so the second try reverses the roles; the cell of the
    // item that owns the action goes first.
    if (const MAction* action = b->FindMergeAction(a); action && action->CanDoAction(player, clicked, selected)) {
      DoMergeAction(action, clicked, selected);
      return;
    }
  }
  // Stops equal items that were not stacked above, and also two cells that both hold no ItemData.
  if (a == b) return;

  // An empty cell has quantity 0. Moving a single item onto it gives 1 and 0, so it is a plain
  // swap even in a limited panel. A stack of 5 from another inventory fails both tests there: it
  // goes through SetOneItem into an empty cell, and does nothing on an occupied one.
  const bool one_each = selected->GetQuantity() < 2 && clicked->GetQuantity() < 2;
  const bool same_inventory = !limit_one_item || InventoryOf(selected) == InventoryOf(clicked);
  if (one_each || same_inventory) SwapItems(selected, clicked);
  else if (!clicked->GetCraftable()) SetOneItem(selected, clicked);
}

void ItemSlotPanel::CombineItems(ItemSlot* slot1, ItemSlot* slot2) {
  InventoryData* inventory1 = InventoryOf(slot1);
  InventoryData* inventory2 = InventoryOf(slot2);
  PlayerCharacterInventory* items = InventoryOfPlayer(GetPlayer());
  // Equipment is never stacked; the call ends here and the selection stays.
  if (!inventory1 || !inventory2 || !items || IsEquipment(inventory1) || IsEquipment(inventory2)) return;
  items->CombineItems(inventory1, slot1->index, inventory2, slot2->index);
  CancelPlayerSelection();
}

void ItemSlotPanel::DoMergeAction(const MAction* action, ItemSlot* slot_action, ItemSlot* slot_other) {
  PlayerCharacter* player = GetPlayer();
  if (!action || !player) return;
  action->DoAction(player, slot_action, slot_other);
  CancelPlayerSelection();
}

void ItemSlotPanel::SwapItems(ItemSlot* slot1, ItemSlot* slot2) {
  InventoryData* inventory1 = InventoryOf(slot1);
  InventoryData* inventory2 = InventoryOf(slot2);
  PlayerCharacterInventory* items = InventoryOfPlayer(GetPlayer());
  if (!inventory1 || !inventory2 || !items) return;
  // Equipment as the target is checked first, so a move between two equipment cells goes through
  // Equip. A source in equipment is unequipped, and if Unequip returns false the stacks are
  // swapped normally.
  if (IsEquipment(inventory2)) Equip(inventory1, slot1);
  else if (!(IsEquipment(inventory1) && Unequip(slot1, inventory2, slot2->index)))
    items->SwapItems(inventory1, slot1->index, inventory2, slot2->index);
  CancelPlayerSelection();
}

void ItemSlotPanel::SetOneItem(ItemSlot* slot_select, ItemSlot* slot_target) {
  InventoryData* source = InventoryOf(slot_select);
  InventoryData* target = InventoryOf(slot_target);
  if (!source || !target || !GetPlayer() || slot_target->GetCraftable()) return;
  const InventoryItemData* stack = source->GetItem(slot_select->index);
  if (!stack || stack->quantity < 1) return;
  // Counted before the move, which may replace the record behind stack. With 3 held the selection
  // stays for another click; with 1 held the stack is spent and the selection is cancelled.
  const int held = stack->quantity;

  if (IsEquipment(target)) Equip(source, slot_select);
  else if (!(IsEquipment(source) && Unequip(slot_select, target, slot_target->index)))
    MoveOneItem(*source, slot_select->index, *target, slot_target->index);
  // Further clicks place further single items until the stack is spent.
  if (held <= 1) CancelPlayerSelection();
}

void ItemSlotPanel::UseItem(ItemSlot* slot, int quantity) {
  if (InventoryData* inventory = InventoryOf(slot)) inventory->RemoveItemAt(slot->index, quantity);
}

void ItemSlotPanel::Equip(InventoryData* from, ItemSlot* slot) {
  // Into the item's own equip slot, whichever equipment cell was clicked.
  if (PlayerCharacterInventory* items = InventoryOfPlayer(GetPlayer())) items->EquipItem(from, slot->index);
}

bool ItemSlotPanel::Unequip(ItemSlot* slot, InventoryData* target, int target_index) {
  // Only an EquipSlotUI knows which equip slot it stands for, so any other cell returns false and
  // the caller moves the item as an ordinary stack.
  auto* equip_slot = dynamic_cast<EquipSlotUI*>(slot);
  PlayerCharacterInventory* items = InventoryOfPlayer(GetPlayer());
  if (!equip_slot || !items) return false;
  items->UnequipItemTo(target, equip_slot->equip_slot, target_index);
  return true;
}

void ItemSlotPanel::MoveOneItem(InventoryData& from, int from_index, InventoryData& to, int to_index) {
  // A copy: removing from the stack replaces its record.
  const InventoryItemData stack = *from.GetItem(from_index);
  // The last item takes the stack's uid along. One split off gets a new uid, because the rest of
  // the stack keeps the old one: from a stack of 3, the first two moves generate uids and the
  // third reuses the original.
  const std::string uid = stack.quantity == 1 ? stack.uid : UniqueID::GenerateUniqueID(kUidMin, kUidMax);
  from.RemoveItemAt(from_index, 1);
  to.AddItemAt(stack.item_id, to_index, 1, stack.durability, uid);
}

}  // namespace tw
