#pragma once
// Every container of items: a player's main inventory and equipment, storages and bags. Stacks
// are kept by slot number; walks over them (the first matching stack wins) follow the map's
// insertion order, not the slot numbers. All inventories live in the save data under their uid.
#include <string>
#include <utility>

#include "game/content/EquipSlot.h"
#include "game/core/OrderedMap.h"
#include "game/inventory/InventoryItemData.h"
#include "game/inventory/InventoryType.h"

namespace tw {

class ContentIndex;
class FixLog;
class GroupData;
class ItemData;

class InventoryData {
 public:
  // The stack limit assumed for an id that is not in the content.
  static constexpr int kUnknownItemMax = 999;
  static constexpr int kDefaultSize = 99;
  // Slot walks go up to the size; no inventory of the game comes near this many.
  static constexpr int kMaxSize = 1000;

  OrderedMap<int, InventoryItemData> items;
  InventoryType type = InventoryType::None;
  std::string uid;
  int size = kDefaultSize;  // slots GetFirstEmptySlot considers; equipment keeps 99

  InventoryData() = default;
  InventoryData(InventoryType inventory_type, std::string inventory_uid)
      : type(inventory_type), uid(std::move(inventory_uid)) {}

  // Through the current save data: the inventory under uid, made empty when absent; null for
  // an empty uid or when no save data is loaded.
  static InventoryData* Get(InventoryType inventory_type, const std::string& inventory_uid);
  static InventoryData* Get(InventoryType inventory_type, int player_id);
  static InventoryData* GetEquip(InventoryType inventory_type, int player_id);
  static bool Exists(const std::string& inventory_uid);

  // Repairs what a damaged save may bring (where: this record's path, for the log): a size out of
  // [0, kMaxSize] is clamped; a stack in a negative slot, with no item id, an id the content
  // lacks (checked once the catalogue is loaded) or a quantity of 0 or less is dropped; a
  // durability that is no number becomes the item's full durability.
  void FixData(FixLog& log, const std::string& where);

  // Stacks onto the first stack of the id that takes the whole quantity, else into the lowest
  // empty slot; never splits. The slot used, or -1.
  int AddItem(const std::string& item_id, int quantity, float durability, const std::string& stack_uid);
  // Onto a stack of the same id (quantity-weighted durability, no stack limit) or into an empty
  // slot; a slot holding another item is left alone.
  void AddItemAt(const std::string& item_id, int slot, int quantity, float durability, const std::string& stack_uid);
  // Takes from the stacks of the id in iteration order until the quantity is met or none is left.
  void RemoveItem(const std::string& item_id, int quantity);
  void RemoveItemAt(int slot, int quantity);
  void SwapItemSlots(int slot1, int slot2);
  void AddItemDurability(int slot, float value);
  // Wear of one frame: spoilage everywhere, usage time only while equipped; spent stacks are
  // removed or become their empty container. game_speed is in game hours per second.
  void UpdateAllDurability(float game_speed);
  void UpdateAllDurability(float game_speed, float frame_time);
  // The same, looking items up in the game manager's index.
  void UpdateAllDurability(float game_speed, float frame_time, const ContentIndex& content);

  bool HasItem(const std::string& item_id, int quantity = 1) const;
  int CountItem(const std::string& item_id) const;
  bool HasItemIn(int slot) const;
  bool IsItemIn(const std::string& item_id, int slot) const;
  bool HasEmptySlot() const;
  int GetFirstEmptySlot() const;
  int GetFirstItemSlot(const std::string& item_id, int slot_max) const;
  bool CanTakeItem(const std::string& item_id, int quantity) const;

  bool HasItemInGroup(const GroupData* group, int quantity = 1) const;
  int CountItemInGroup(const GroupData* group) const;
  InventoryItemData* GetFirstItemInGroup(const GroupData* group);
  const InventoryItemData* GetFirstItemInGroup(const GroupData* group) const;

  InventoryItemData* GetItem(int slot) { return items.get(slot); }
  const InventoryItemData* GetItem(int slot) const { return items.get(slot); }
  const ItemData* GetItemData(int slot) const;

  void EquipItem(EquipSlot equip_slot, const std::string& item_id, float durability, const std::string& stack_uid);
  void UnequipItem(EquipSlot equip_slot);
  bool HasEquippedItem(EquipSlot equip_slot) const;
  InventoryItemData* GetEquippedItem(EquipSlot equip_slot) { return GetItem(static_cast<int>(equip_slot)); }
  const InventoryItemData* GetEquippedItem(EquipSlot equip_slot) const { return GetItem(static_cast<int>(equip_slot)); }
  const ItemData* GetEquippedItemData(EquipSlot equip_slot) const;
  InventoryItemData* GetEquippedWeapon();
  const InventoryItemData* GetEquippedWeapon() const;
  EquipSlot GetEquippedWeaponSlot() const;
  const ItemData* GetEquippedWeaponData() const;

  template <class S, class V>
  static void VisitFields(S& s, V& v) {
    v("items", s.items);
    v("type", s.type);
    v("uid", s.uid);
    v("size", s.size);
  }
  template <class V>
  void Visit(V& v) { VisitFields(*this, v); }
  template <class V>
  void Visit(V& v) const { VisitFields(*this, v); }

  bool operator==(const InventoryData&) const = default;

 private:
  template <class Lookup>
  void Wear(float game_speed, float frame_time, const Lookup& item_of);
  // The item's stack limit, or kUnknownItemMax.
  static int MaxOf(const std::string& item_id);
};

}  // namespace tw
