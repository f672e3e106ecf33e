/*
 * Finds, adds, takes, swaps, wears and counts the stacks held in one map keyed by slot number.
 * AddItem picks a slot with GetFirstItemSlot and leaves the merging to AddItemAt; RemoveItem plans
 * its takes and hands them to RemoveItemAt. Equipment uses the same map with EquipSlot numbers as
 * keys, so the general slot methods serve it too. Where a walk over the map leads to removals, the
 * slots are noted first and erased afterwards. Limits, groups and durability rules are looked up
 * in ItemData by item id.
 */
#include "game/inventory/InventoryData.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Time.h"
#include "game/content/ItemData.h"
#include "game/core/ContentIndex.h"
#include "game/core/FixLog.h"
#include "game/core/NewUid.h"
#include "game/core/PlayerData.h"

namespace tw {

InventoryData* InventoryData::Get(InventoryType inventory_type, const std::string& inventory_uid) {
  PlayerData* pdata = PlayerData::Get();
  return pdata ? pdata->GetInventory(inventory_type, inventory_uid) : nullptr;
}

InventoryData* InventoryData::Get(InventoryType inventory_type, int player_id) {
  return Get(inventory_type, PlayerData::GetPlayerUID(player_id));
}

// Equipment lives under a uid of its own, so a player's worn items and main inventory are separate
// records.
InventoryData* InventoryData::GetEquip(InventoryType inventory_type, int player_id) {
  return Get(inventory_type, PlayerData::GetPlayerEquipUID(player_id));
}

// Asks HasInventory instead of Get, which would create the inventory while looking for it.
bool InventoryData::Exists(const std::string& inventory_uid) {
  const PlayerData* pdata = PlayerData::Get();
  return pdata && pdata->HasInventory(inventory_uid);
}

void InventoryData::FixData(FixLog& log, const std::string& where) {
  if (size < 0 || size > kMaxSize) {
    const int fixed = std::clamp(size, 0, kMaxSize);
    log.Repaired(where + "/size", "is " + std::to_string(size) + ", now " + std::to_string(fixed));
    size = fixed;
  }
  // The content is judged only once it is loaded; before, every id would look unknown.
  const bool content = !ItemData::GetAll().empty();
  // Erasing inside the loop would invalidate the iteration, so bad slots are collected and erased
  // after it.
  std::vector<int> dropped;
  for (auto& [slot, stack] : items) {
    const std::string field = where + "/items/" + std::to_string(slot);
    const ItemData* idata = ItemData::Get(stack.item_id);
    // The tests form a chain, so a stack with several defects is logged once, for the first one
    // found.
    if (slot < 0) {
      log.Repaired(field, "is no slot: the stack of " + stack.item_id + " is dropped");
    } else if (stack.item_id.empty() || (content && !idata)) {
      log.Repaired(field + "/item_id", "\"" + stack.item_id + "\" is no item: the stack is dropped");
    } else if (stack.quantity <= 0) {
      log.Repaired(field + "/quantity", "is " + std::to_string(stack.quantity) + ": the stack is dropped");
    } else {
      if (!std::isfinite(stack.durability)) {
        // Without item data there is no full durability to restore, and 0 is used.
        const float full = idata ? idata->durability : 0.0f;
        log.Repaired(field + "/durability", "is " + FixLog::Text(stack.durability) + ", now " + FixLog::Text(full));
        stack.durability = full;
      }
      // A kept stack must skip the push below, which marks the slot for removal.
      continue;
    }
    dropped.push_back(slot);
  }
  for (int slot : dropped) items.erase(slot);
}

int InventoryData::MaxOf(const std::string& item_id) {
  const ItemData* idata = ItemData::Get(item_id);
  return idata ? idata->inventory_max : kUnknownItemMax;
}

int InventoryData::AddItem(const std::string& item_id, int quantity, float durability, const std::string& stack_uid) {
  if (quantity <= 0 || item_id.empty()) return -1;
  // The limit less the quantity is the most a stack may already hold: with a limit of 20 and 5 to
  // add, a stack of 15 matches and one of 16 does not.
  const int slot = GetFirstItemSlot(item_id, MaxOf(item_id) - quantity);
  if (slot >= 0) AddItemAt(item_id, slot, quantity, durability, stack_uid);
  return slot;
}

void InventoryData::AddItemAt(const std::string& item_id, int slot, int quantity, float durability,
                              const std::string& stack_uid) {
  if (quantity <= 0 || slot < 0 || item_id.empty()) return;
  int total = quantity;
  float dura = durability;
  if (const InventoryItemData* stack = items.get(slot)) {
    if (stack->item_id == item_id) {
      // The merged durability is the average by units: 2 units at 10 added to 3 at 5 give (20 +
      // 15) / 5 = 7.
      total = stack->quantity + quantity;
      // A stack read from a damaged save may hold a negative count; never divide by zero for it.
      if (total != 0)
        dura = (static_cast<float>(quantity) * durability + static_cast<float>(stack->quantity) * stack->durability) /
               static_cast<float>(total);
    } else if (stack->quantity > 0) {
      // A different item blocks the slot only while it has units left; an entry with 0 or fewer
      // counts as empty, as in HasItemIn, and is overwritten.
      return;
    }
  }
  // The whole record is replaced, so a merged stack carries the uid passed in, not the one it had.
  items.insert_or_assign(slot, InventoryItemData(item_id, total, dura, stack_uid));
}

void InventoryData::RemoveItemAt(int slot, int quantity) {
  if (slot < 0 || quantity < 0) return;
  InventoryItemData* stack = items.get(slot);
  if (!stack || stack->quantity <= 0) return;
  // Taking more than the stack holds just removes it. The entry is erased rather than left at 0,
  // since some lookups, such as HasEquippedItem, test only for its presence.
  if (stack->quantity - quantity <= 0)
    items.erase(slot);
  else
    stack->quantity -= quantity;
}

void InventoryData::RemoveItem(const std::string& item_id, int quantity) {
  if (quantity <= 0 || item_id.empty()) return;
  // RemoveItemAt may erase entries, so the takes are planned before the map changes. Removing 5
  // from stacks of 3 and 4 plans 3 and 2, which erases the first and leaves 2 in the second.
  std::vector<std::pair<int, int>> takes;  // slot, units
  int remaining = quantity;
  for (const auto& [slot, stack] : items) {
    if (remaining <= 0) break;
    if (stack.item_id != item_id || stack.quantity <= 0) continue;
    const int take = std::min(remaining, stack.quantity);
    takes.emplace_back(slot, take);
    remaining -= take;
  }
  for (const auto& [slot, take] : takes) RemoveItemAt(slot, take);
}

void InventoryData::SwapItemSlots(int slot1, int slot2) {
  if (slot1 == slot2) return;
  InventoryItemData* a = items.get(slot1);
  InventoryItemData* b = items.get(slot2);
  if (a && b) {
    std::swap(*a, *b);  // both stacks keep the places of their slots
  } else if (a) {
    // A stack moving into an empty slot takes back its own place in the order.
    InventoryItemData moved = std::move(*a);
    // The stack is moved out beforehand because erasing destroys the record that the pointer
    // refers to.
    items.erase(slot1);
    items.try_emplace(slot2, std::move(moved));
  } else if (b) {
    InventoryItemData moved = std::move(*b);
    items.erase(slot2);
    items.try_emplace(slot1, std::move(moved));
  }
}

void InventoryData::AddItemDurability(int slot, float value) {
  if (InventoryItemData* stack = items.get(slot)) stack->durability += value;
}

void InventoryData::UpdateAllDurability(float game_speed) { UpdateAllDurability(game_speed, engine::DeltaTime()); }

// This overload and the one with a ContentIndex differ only in how an id is turned into item data;
// Wear does the work for both.
void InventoryData::UpdateAllDurability(float game_speed, float frame_time) {
  Wear(game_speed, frame_time, [](const std::string& id) { return ItemData::Get(id); });
}

void InventoryData::UpdateAllDurability(float game_speed, float frame_time, const ContentIndex& content) {
  Wear(game_speed, frame_time, [&content](const std::string& id) { return content.Item(id); });
}

template <class Lookup>
void InventoryData::Wear(float game_speed, float frame_time, const Lookup& item_of) {
  // Hours of wear this frame: 0.02 seconds at 0.5 game hours per second is 0.01.
  const float wear = frame_time * game_speed;
  const bool worn = type == InventoryType::Equipment;
  std::vector<int> spent;
  for (auto& [slot, stack] : items) {
    const ItemData* idata = item_of(stack.item_id);
    if (!idata) continue;
    if (idata->durability_type == DurabilityType::Spoilage || (worn && idata->durability_type == DurabilityType::UsageTime))
      stack.durability -= wear;
    // Tested for every durability type, so a stack brought to 0 by AddItemDurability is also
    // cleared here, on the next update. HasDurability spares items that do not wear, whose
    // durability may simply be 0.
    if (stack.durability <= 0.0f && idata->HasDurability()) spent.push_back(slot);
  }
  for (const int slot : spent) {
    const InventoryItemData* stack = items.get(slot);
    const ItemData* idata = stack ? item_of(stack->item_id) : nullptr;
    if (!idata) continue;
    // Copied now, as the stack pointer is dead once the slot is erased.
    const int quantity = stack->quantity;
    const ItemData* container = idata->container_data;
    // The slot must be emptied before the container goes in, or AddItemAt would see another item
    // there and do nothing. Three spent units leave three containers in the same slot, at the
    // container's own durability.
    items.erase(slot);
    if (container) AddItemAt(container->id, slot, quantity, container->durability, NewUid());
  }
}

int InventoryData::CountItem(const std::string& item_id) const {
  int count = 0;
  for (const auto& [slot, stack] : items)
    if (stack.item_id == item_id) count += stack.quantity;
  return count;
}

// A quantity of 0 is met even when the item is absent.
bool InventoryData::HasItem(const std::string& item_id, int quantity) const { return CountItem(item_id) >= quantity; }

bool InventoryData::HasItemIn(int slot) const {
  const InventoryItemData* stack = items.get(slot);
  return stack && stack->quantity > 0;
}

bool InventoryData::IsItemIn(const std::string& item_id, int slot) const {
  const InventoryItemData* stack = items.get(slot);
  return stack && stack->item_id == item_id && stack->quantity > 0;
}

bool InventoryData::HasEmptySlot() const { return GetFirstEmptySlot() >= 0; }

// Unlike the walks over the map, this goes by slot number, and gives -1 when every slot below size
// is taken.
int InventoryData::GetFirstEmptySlot() const {
  for (int slot = 0; slot < size; ++slot)
    if (!HasItemIn(slot)) return slot;
  return -1;
}

// A negative result means neither a fitting stack nor an empty slot was found. Matching stacks are
// not checked against size; only the empty-slot search is.
int InventoryData::GetFirstItemSlot(const std::string& item_id, int slot_max) const {
  for (const auto& [slot, stack] : items)
    if (stack.item_id == item_id && stack.quantity <= slot_max) return slot;
  return GetFirstEmptySlot();
}

// Uses the same search as AddItem, so for a valid id and a positive quantity both agree on whether
// there is room.
bool InventoryData::CanTakeItem(const std::string& item_id, int quantity) const {
  return GetFirstItemSlot(item_id, MaxOf(item_id) - quantity) >= 0;
}

int InventoryData::CountItemInGroup(const GroupData* group) const {
  int count = 0;
  for (const auto& [slot, stack] : items) {
    const ItemData* idata = ItemData::Get(stack.item_id);
    if (idata && idata->HasGroup(group)) count += stack.quantity;
  }
  return count;
}

bool InventoryData::HasItemInGroup(const GroupData* group, int quantity) const {
  return CountItemInGroup(group) >= quantity;
}

const InventoryItemData* InventoryData::GetFirstItemInGroup(const GroupData* group) const {
  for (const auto& [slot, stack] : items) {
    if (stack.quantity <= 0) continue;
    const ItemData* idata = ItemData::Get(stack.item_id);
    if (idata && idata->HasGroup(group)) return &stack;
  }
  return nullptr;
}

// std::as_const selects the const overload; without it this method would call itself forever.
// Casting the const away is valid because this object is not const.
InventoryItemData* InventoryData::GetFirstItemInGroup(const GroupData* group) {
  return const_cast<InventoryItemData*>(std::as_const(*this).GetFirstItemInGroup(group));
}

const ItemData* InventoryData::GetItemData(int slot) const {
  const InventoryItemData* stack = items.get(slot);
  return stack ? ItemData::Get(stack->item_id) : nullptr;
}

// Replaces whatever the slot held without returning it, so a caller that wants to keep the old
// item must take it out first. The quantity is fixed at 1.
void InventoryData::EquipItem(EquipSlot equip_slot, const std::string& item_id, float durability,
                              const std::string& stack_uid) {
  items.insert_or_assign(static_cast<int>(equip_slot), InventoryItemData(item_id, 1, durability, stack_uid));
}

void InventoryData::UnequipItem(EquipSlot equip_slot) { items.erase(static_cast<int>(equip_slot)); }

// Tests only that an entry exists, not its quantity or whether its id is known.
bool InventoryData::HasEquippedItem(EquipSlot equip_slot) const { return items.contains(static_cast<int>(equip_slot)); }

const ItemData* InventoryData::GetEquippedItemData(EquipSlot equip_slot) const {
  return GetItemData(static_cast<int>(equip_slot));
}

const InventoryItemData* InventoryData::GetEquippedWeapon() const {
  for (const auto& [slot, stack] : items) {
    const ItemData* idata = ItemData::Get(stack.item_id);
    if (idata && idata->IsWeapon()) return &stack;
  }
  return nullptr;
}

InventoryItemData* InventoryData::GetEquippedWeapon() {
  return const_cast<InventoryItemData*>(std::as_const(*this).GetEquippedWeapon());
}

// Walks in the same order and with the same test as GetEquippedWeapon, so both refer to the same
// stack.
EquipSlot InventoryData::GetEquippedWeaponSlot() const {
  for (const auto& [slot, stack] : items) {
    const ItemData* idata = ItemData::Get(stack.item_id);
    if (idata && idata->IsWeapon()) return static_cast<EquipSlot>(slot);
  }
  return EquipSlot::None;
}

const ItemData* InventoryData::GetEquippedWeaponData() const {
  const InventoryItemData* stack = GetEquippedWeapon();
  return stack ? ItemData::Get(stack->item_id) : nullptr;
}

}  // namespace tw
