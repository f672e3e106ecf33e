#pragma once
// The player character leans on parts that are not written yet or that sit above this library:
// its sibling components (inventory, crafting, combat), the interface, mounts and
// some world objects (destructibles, item providers, the sleep action, the progress ring).
// Each fills its slots here when it lands; an empty slot answers as if the part were absent
// (no aura, never dead, not building, nothing to attack, no panel open), so the body
// walks, jumps, acts and interacts on its own in tools, tests and scenes without the rest.
//
// A part that lands in this same library may instead be called by name, and its slots removed.
#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "game/content/BonusType.h"

namespace tw::engine {
class Object;
class Transform;
}  // namespace tw::engine

namespace tw {

class PlayerCharacter;
class Destructible;
class AnimalRide;
class ItemProvider;
class ActionSleep;
class ItemData;
class InventoryData;

struct PlayerCharacterHooks {
  // ---- bonus auras (BonusAura), for the attributes
  // The total of the bonus auras of that type whose range holds pos (BonusAura.aura_list).
  std::function<float(glm::vec3 pos, BonusType type)> aura_bonus_total;

  // ---- combat (PlayerCharacterCombat)
  std::function<bool(PlayerCharacter&)> is_dead;
  std::function<bool(PlayerCharacter&)> can_attack;                            // the can_attack setting
  std::function<bool(PlayerCharacter&, Destructible* target)> can_attack_target;  // CanAttack
  std::function<bool(PlayerCharacter&, Destructible* target)> can_auto_attack;    // CanAutoAttack
  std::function<bool(PlayerCharacter&)> has_ranged_projectile;                 // HasRangedProjectile
  std::function<void(PlayerCharacter&)> attack_no_target;                      // DoAttackNoTarget
  std::function<void(PlayerCharacter&)> kill;                                  // Kill

  // ---- crafting and building (PlayerCharacterCraft)
  std::function<bool(PlayerCharacter&)> is_build_mode;  // IsBuildMode
  std::function<bool(PlayerCharacter&)> can_build;      // CanBuild: the preview stands where it can be built
  std::function<bool(PlayerCharacter&)> clicked_build;  // clicked_build
  std::function<bool(PlayerCharacter&)> has_buildable;  // current_buildable exists
  std::function<float(PlayerCharacter&)> build_distance;  // current_buildable's build_distance
  std::function<void(PlayerCharacter&)> start_building;   // StartCraftBuilding(): where the preview stands
  std::function<void(PlayerCharacter&, glm::vec3 pos)> start_building_at;  // StartCraftBuilding(pos)
  std::function<void(PlayerCharacter&, glm::vec3 pos)> try_build_at;       // TryBuildAt
  std::function<void(PlayerCharacter&)> cancel_crafting;                   // CancelCrafting

  // ---- inventory (PlayerCharacterInventory)
  std::function<InventoryData*(PlayerCharacter&)> inventory_data;
  std::function<InventoryData*(PlayerCharacter&)> equip_data;
  std::function<void(PlayerCharacter&, InventoryData* inventory, int slot)> drop_item;    // DropItem
  std::function<bool(PlayerCharacter&, const ItemData* item, int quantity)> can_take_item;  // CanTakeItem
  std::function<void(PlayerCharacter&, const ItemData* item, int quantity)> gain_item;      // GainItem

  // ---- interface (TheUI, KeyControlsUI, PlayerUI)
  std::function<bool()> full_panel_opened;              // TheUI.IsFullPanelOpened
  std::function<bool(int player_id)> ui_panel_focused;  // the gamepad navigator has a panel in focus
  std::function<int(int player_id)> selected_slot_index;                    // -1 without a HUD
  std::function<InventoryData*(int player_id)> selected_slot_inventory;  // null without a HUD

  // ---- mounts (AnimalRide)
  std::function<engine::Ref<AnimalRide>(glm::vec3 pos, float range)> nearest_mount;  // AnimalRide.GetNearest
  std::function<engine::Transform*(AnimalRide&)> mount_transform;        // position and forward
  std::function<glm::vec3(AnimalRide&)> ride_root;                       // where the rider sits
  std::function<void(AnimalRide&, PlayerCharacter&)> set_rider;          // SetRider
  std::function<void(AnimalRide&)> stop_ride;                            // StopRide
  std::function<bool(AnimalRide&)> mount_dead;                           // IsDead
  std::function<bool(AnimalRide&)> mount_moving;                         // IsMoving

  // ---- world objects
  std::function<engine::Object*(Destructible&)> destructible_object;
  // Destructible.GetNearestAutoAttack for this player.
  std::function<engine::Ref<Destructible>(PlayerCharacter&, glm::vec3 pos, float range)> nearest_auto_attack;
  std::function<float(const ActionSleep&)> sleep_speed_mult;
  // Gains per game hour of sleep on the sleep action (its sleep_*_hour fields).
  struct SleepGains {
    float hp = 0.0f;
    float energy = 0.0f;
    float hunger = 0.0f;
    float happiness = 0.0f;
  };
  std::function<SleepGains(const ActionSleep&)> sleep_gains;
  std::function<engine::Object*(ItemProvider&)> provider_object;
  std::function<bool(ItemProvider&)> provider_has_item;           // HasItem
  std::function<const ItemData*(ItemProvider&)> provider_item;    // item
  std::function<void(ItemProvider&)> provider_remove_item;        // RemoveItem
  // Gives a freshly made progress indicator its duration (ActionProgress.duration).
  std::function<void(engine::Object& indicator, float duration)> set_progress_duration;

  // The slots of this process.
  static PlayerCharacterHooks& Get();
};

}  // namespace tw
