#pragma once
// The selectables call into Parts that sit beside or above this folder: the player character,
// the pointer controls, the player's interface and action menu, destructibles and the merge-hint
// effect. Those libraries link against this one, so it cannot call them by name; each fills its
// slots here when it loads. An empty slot answers "nothing" (no slot selected, nothing hovered,
// no menu), so world objects work on their own in tools, tests and scenes without a player.
//
// When a class of this folder lands (Destructible) its slot can give way to a direct call.
#include <functional>
#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"

namespace tw::engine {
class Object;
}  // namespace tw::engine

namespace tw {

class PlayerCharacter;
class ItemSlot;
class ItemData;
class Selectable;
class Destructible;

struct WorldHooks {
  // ---- the player character (PlayerCharacter)
  // Where the character stands; none for a character that is gone.
  std::function<std::optional<glm::vec3>(PlayerCharacter* character)> character_position;

  // ---- pointer controls: when empty, the scene's PlayerControlsMouse answers (tests stand in here)
  // The pointer's current ray hits this selectable.
  std::function<bool(const Selectable& select)> is_in_raycast;

  // ---- the player's interface (PlayerUI, ItemSlot, ActionSelector)
  // The item slot selected in any of the character's item panels, or null (GetSelectedSlot).
  std::function<ItemSlot*(PlayerCharacter* character)> selected_slot;
  // The content of the item in a slot, or null for an empty slot.
  std::function<const ItemData*(ItemSlot* slot)> slot_item;
  // Drops the character's item selection (CancelSelection).
  std::function<void(PlayerCharacter* character)> cancel_selection;
  // Opens the character's action menu for the object at the interaction point (ActionSelector.Show).
  std::function<void(PlayerCharacter* character, Selectable& select, glm::vec3 pos)> show_action_selector;

  // ---- other components of world objects
  // The Destructible on the object, or none.
  std::function<engine::Ref<Destructible>(engine::Object& object)> find_destructible;
  // Points a freshly made merge-hint effect at its selectable (ItemMergeFX.target).
  std::function<void(engine::Object& fx, Selectable& target)> set_merge_fx_target;

  // ---- the camera: when empty, TheCamera answers, else the scene's Camera (tests stand in here)
  // The point the camera orbits.
  std::function<std::optional<glm::vec3>()> camera_target;

  // The slots of this process.
  static WorldHooks& Get();
};

}  // namespace tw
