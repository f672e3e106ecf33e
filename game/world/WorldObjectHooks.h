#pragma once
// Items, constructions and placement call into Parts that sit above this folder (the player's
// body and inventory) or have not landed yet (destructibles, plants, characters). Those fill
// their slots here when they load. An empty slot answers as if the part were absent: no
// builder, nothing takes a used item, nothing is destructible, no plant or character is made.
//
// When Destructible lands in this folder its three slots can give way to direct calls.
#include <functional>

#include <glm/vec3.hpp>

namespace tw::engine {
class Component;
class Object;
}  // namespace tw::engine

namespace tw {

class CharacterData;
class Destructible;
class Item;
class ItemData;
class PlantData;
class PlayerCharacter;

struct WorldObjectHooks {
  // ---- the player character (PlayerCharacter)
  // The character as a component of its body (for its transform and its lifetime); null for none.
  std::function<engine::Component*(PlayerCharacter* character)> character_body;
  std::function<int(PlayerCharacter* character)> character_player_id;
  // The horizontal direction the character turns towards.
  std::function<glm::vec3(PlayerCharacter* character)> character_facing;
  std::function<glm::vec3(PlayerCharacter* character)> character_collider_center;
  // The object or one of its parents is a player character.
  std::function<bool(const engine::Object& object)> is_character;

  // ---- the player's inventory: the character picks the world item up (PlayerCharacterInventory.TakeItem)
  std::function<void(PlayerCharacter* character, Item& item)> take_item;
  // A harvest: whether one unit fits (CanTakeItem), and giving it from a world point (GainItem).
  std::function<bool(PlayerCharacter* character, const ItemData* item, int quantity)> can_take_item;
  std::function<void(PlayerCharacter* character, const ItemData* item, int quantity, glm::vec3 from)> gain_item;

  // ---- destructibles (Destructible)
  std::function<void(Destructible& destruct)> kill;  // Kill: death with its effects and loot
  std::function<bool(Destructible& destruct)> is_dead;
  std::function<void(Destructible& destruct, bool enabled)> set_enabled;

  // ---- other kinds of craftables: a finished one at pos, or null (Plant.Create, Character.Create)
  std::function<engine::Object*(const PlantData* data, glm::vec3 pos)> create_plant;
  std::function<engine::Object*(const CharacterData* data, glm::vec3 pos)> create_character;

  // The slots of this process.
  static WorldObjectHooks& Get();
};

}  // namespace tw
