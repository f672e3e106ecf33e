#pragma once
// The player's inventory reaches into parts that are not written yet or sit above this library:
// dropped items lying in the world, placing constructions, plants and creatures (the crafting
// component), the HUD's selection and the fly-to-slot effect. Each fills its slots
// here when it lands. An empty slot answers as if the part were absent. A stack that would leave
// the inventory through an empty slot stays where it is: without world items nothing is picked
// up or dropped, without crafting nothing is placed. New items that find no room would fall to
// the ground, so without world items they are not made at all.
//
// A part that lands in this same library (crafting) may instead be called by name, and its slots
// removed.
#include <functional>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "game/inventory/InventoryType.h"

namespace tw::engine {
class AudioClip;
class Object;
}  // namespace tw::engine

namespace tw {

class CharacterData;
class ConstructionData;
class Item;
class ItemData;
class PlantData;
class PlayerCharacter;

struct PlayerCharacterInventoryHooks {
  // ---- dropped items (Item)
  std::function<engine::Object*(Item& item)> item_object;
  std::function<Item*(engine::Object& object)> object_item;  // the Item on that object, or null
  std::function<const ItemData*(Item& item)> item_data;
  std::function<int(Item& item)> item_quantity;
  std::function<std::string(Item& item)> item_uid;
  // Removes a world item whose units are already in an inventory (Item.TakeItem).
  std::function<void(Item& item)> take_item;
  // A new world item with the item's full durability and a uid from the save data (Item.Create).
  std::function<Item*(const ItemData* data, glm::vec3 pos, int quantity)> create_item;
  // The same keeping a stack's durability and uid (Item.Create with both).
  std::function<Item*(const ItemData* data, glm::vec3 pos, int quantity, float durability, const std::string& uid)>
      create_item_as;

  // ---- placing what an item stands for, without paying its cost (PlayerCharacterCraft)
  // Each returns the new world object, or null when nothing was made.
  std::function<engine::Object*(PlayerCharacter& player, const ConstructionData* data)> craft_construction;
  std::function<engine::Object*(PlayerCharacter& player, const PlantData* data, int stage)> craft_plant;
  std::function<engine::Object*(PlayerCharacter& player, const CharacterData* data)> craft_character;
  // The sound its placement plays (Buildable.build_audio), or null.
  std::function<std::shared_ptr<const engine::AudioClip>(engine::Object& placed)> build_audio;

  // ---- interface and effects
  std::function<void(PlayerCharacter& player)> cancel_selection;  // PlayerUI.CancelSelection
  // The fly-to-slot effect from a world point into a slot (ItemTakeFX.DoTakeFX).
  std::function<void(glm::vec3 pos, const ItemData* item, InventoryType inventory, int slot)> take_fx;

  // The slots of this process.
  static PlayerCharacterInventoryHooks& Get();
};

}  // namespace tw
