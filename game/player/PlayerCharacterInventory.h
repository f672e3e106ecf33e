#pragma once
// The player's way of changing what it carries. The items themselves live in three records of
// the save data: the main inventory ("player_<id>"), the equipment ("player_equip_<id>", slots
// keyed by EquipSlot) and the inventory of the best equipped bag. This component holds none of
// them; every operation looks its record up again, so nothing it keeps can outlive a new save.
//
// It picks world items up, gains new items (into the bag when the main inventory is full, onto
// the ground when nothing can take them), eats, drops or places items, spends costs and
// ammunition, equips and unequips, swaps and merges slots, counts what the player holds, keeps
// the models of equipped items on the body and wears usage-count tools.
//
// Operations on slots, records and content that are missing do nothing. Eating feeds the sibling
// PlayerCharacterAttribute; picking up and dropping go through the world's Item and the
// selection through the HUD (PlayerUI). Equipping, swapping and the equipped models are in
// PlayerCharacterInventoryEquip.cpp; placing is in PlayerCharacterInventoryPlace.cpp.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/content/EquipSide.h"
#include "game/content/EquipSlot.h"
#include "game/core/OrderedMap.h"
#include "game/inventory/InventoryType.h"

namespace tw::engine {
class Object;
}  // namespace tw::engine

namespace tw {

class EquipAttach;
class EquipItem;
class GroupData;
class InventoryData;
class Item;
class ItemData;
struct InventoryItemData;
class PlantData;
class PlayerCharacter;

class PlayerCharacterInventory : public engine::Component {
 public:
  static constexpr float kTakeDuration = 0.4f;  // seconds of the pick-up action
  static constexpr int kEquipmentSize = 99;

  // ---- settings
  int inventory_size = 15;
  std::vector<const ItemData*> starting_items;  // given once, to a player without a saved inventory

  // ---- events
  engine::Event<Item*> onTakeItem;  // a pick-up starts
  engine::Event<Item*> onDropItem;  // the new world item

  // ---- found at creation
  engine::Ref<PlayerCharacter> character;
  std::vector<engine::Ref<EquipAttach>> equip_attachments;

  // ---- models of equipped items by item id; empty where an item has no model. (The class is
  // named in full here: the equip operations below share its name.)
  OrderedMap<std::string, engine::Ref<tw::EquipItem>> equipped_items;

  // ---- records (null without save data)
  InventoryData* GetInventoryData() const;
  InventoryData* GetEquipData() const;
  InventoryData* GetBagData() const;  // the best equipped bag's, sized to it; null without a bag
  const InventoryItemData* GetBestEquippedBag() const;
  std::vector<const InventoryItemData*> GetAllEquippedBags() const;
  // The main inventory when it can take the items, else the bag when it can, else null.
  InventoryData* GetValidInventory(const ItemData* item, int quantity) const;
  PlayerCharacter* GetCharacter() const { return character.Get(); }
  int GetPlayerID() const;

  // ---- queries over the main inventory, the equipment and the bag
  int CountItem(const ItemData* item) const;
  bool HasItem(const ItemData* item, int quantity = 1) const { return CountItem(item) >= quantity; }
  int CountItemInGroup(const GroupData* group) const;
  bool HasItemInGroup(const GroupData* group, int quantity = 1) const { return CountItemInGroup(group) >= quantity; }
  const InventoryItemData* GetFirstItemInGroup(const GroupData* group) const;
  bool HasEmptySlot() const;
  bool CanTakeItem(const ItemData* item, int quantity) const;

  // ---- equipped models
  EquipAttach* GetEquipAttachment(EquipSlot slot, EquipSide side) const;
  tw::EquipItem* GetEquippedWeaponMesh() const;
  tw::EquipItem* GetEquippedItemMesh(EquipSlot slot) const;

  // ---- picking up and gaining
  // Starts the 0.4 s pick-up of a world item; it lands in the bag when the main inventory is full.
  void TakeItem(Item* item);
  void TakeItem(InventoryData* inventory, Item* item);
  // New items with the fly-to-slot effect from the body (or source_pos); without room they fall
  // at the player's feet.
  void GainItem(const ItemData* item, int quantity = 1);
  void GainItem(const ItemData* item, int quantity, glm::vec3 source_pos);
  void GainItem(InventoryData* inventory, const ItemData* item, int quantity = 1);
  void GainItem(InventoryData* inventory, const ItemData* item, int quantity, glm::vec3 source_pos);

  // ---- using what is held
  void EatItem(int slot);
  void EatItem(InventoryData* inventory, int slot);
  // The whole stack into the world; an item without a world model is placed instead.
  void DropItem(int slot);
  void DropItem(InventoryData* inventory, int slot);
  // Places the construction, plant or creature one unit stands for, at once in front of the
  // player and without its cost (the player's crafting makes it).
  void BuildItem(int slot);
  void BuildItem(InventoryData* inventory, int slot);
  // A seed sown at a point (a tile of a row) at once, where its placement rules allow it; a
  // refusal is told on the notice line. The new plant, or null.
  engine::Object* SowPlantAt(const PlantData* data, glm::vec3 pos, int stage);

  // Consumes units from the main inventory first, then the equipment, then the bag; containers
  // of consumed units are given back.
  void UseItem(const ItemData* item, int quantity = 1);
  void UseItem(InventoryData* inventory, const ItemData* item, int quantity = 1);
  void RemoveItem(const ItemData* item, int quantity = 1) { UseItem(item, quantity); }
  void UseItemInGroup(const GroupData* group, int quantity = 1);
  void UseItemInGroup(InventoryData* inventory, const GroupData* group, int quantity = 1);

  // ---- equipment
  void EquipItem(int islot);
  void EquipItem(InventoryData* inventory, int islot);
  void EquipItemTo(int islot, EquipSlot eslot);
  void EquipItemTo(InventoryData* inventory, int islot, EquipSlot eslot);
  void UnequipItem(EquipSlot eslot);
  void UnequipItemTo(EquipSlot eslot, int islot);
  void UnequipItemTo(InventoryData* inventory, EquipSlot eslot, int islot);
  // The equipped item is used up; its container, if it has one, is worn in its place.
  void RemoveEquipItem(EquipSlot eslot);

  // ---- slots
  void SwapItems(InventoryData* inventory_data1, int slot1, InventoryData* inventory_data2, int slot2);
  // Merges the first stack into the second while the sum stays below the stack limit.
  void CombineItems(InventoryData* inventory_data1, int slot1, InventoryData* inventory_data2, int slot2);

  // Adds value to the durability of every equipped usage-count item that is (or is not) a weapon.
  void UpdateAllEquippedItemsDurability(bool weapon, float value);

  // ---- engine hooks
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("inventory_size", &PlayerCharacterInventory::inventory_size, {0, 1000})
        .Field("starting_items", &PlayerCharacterInventory::starting_items);
  }

 private:
  InventoryData* PlayerRecord(InventoryType type, const std::string& uid) const;
  // Where new items go: the bag when there is one and the main inventory cannot take them.
  InventoryData* ReceivingInventory(const ItemData* item, int quantity) const;
  glm::vec3 BodyPosition() const;
  glm::vec3 PlayerPosition() const;  // the mount's while riding
  // A world item at the player's feet, for what finds no room.
  void DropAtFeet(const ItemData* item, int quantity);
  // The empty containers of used units, back into the inventory they were used from.
  void ReturnContainer(InventoryData* inventory, int slot, const ItemData* container, int quantity);
  void FinishTake(const std::string& inventory_uid, engine::Ref<engine::Object> item_object);
  void CancelSelection();
  void UpdateEquippedModels();
  void SpawnEquippedModel(const std::string& item_id);
};

}  // namespace tw
