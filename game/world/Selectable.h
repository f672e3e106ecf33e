#pragma once
// Any world object the player can point at, walk to and use. A Selectable keeps its object in
// the two registries every nearest-object query walks (all selectables, and those the camera
// pass keeps active), decides what using the object does (a merge with the selected item, an
// automatic action, or the action menu), shows a hover outline and lets the camera-distance pass
// switch the object's logic off.
//
// What can be done with the object is not coded here: it is the list of shared action assets
// in `actions` (SAction, AAction, MAction).
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "game/content/GroupData.h"
#include "game/content/SAction.h"
#include "game/world/RegistryList.h"
#include "game/world/RegistryWatch.h"
#include "game/world/SelectableIndex.h"
#include "game/world/SelectableType.h"

namespace tw::engine {
class Collider;
class Object;
class Transform;
}  // namespace tw::engine

namespace tw {

class Destructible;
class ItemMergeFX;
class TooltipTarget;
class ItemSlot;
class PlayerCharacter;
class PlayerControlsMouse;
class UniqueID;

class Selectable : public engine::Component {
 public:
  // ---- designer fields
  SelectableType type = SelectableType::Interact;
  float use_range = 2.0f;
  bool surface = false;  // distances go to the nearest point of the colliders' boxes
  std::vector<const SAction*> actions;  // in menu order
  std::vector<const GroupData*> groups;
  float active_range = 40.0f;
  bool always_run_scripts = false;
  engine::Ref<engine::Object> outline;
  bool generate_outline = false;
  engine::Media<engine::Material> outline_material;
  bool dont_optimize = false;

  // ---- callbacks
  engine::Event<> onSelect;
  engine::Event<PlayerCharacter*> onUse;
  engine::Event<> onDestroy;

  // ---- found at creation and run-time state
  std::vector<engine::Ref<engine::Collider>> colliders;  // of the object and its children
  engine::Ref<Destructible> destruct;
  engine::Ref<UniqueID> unique_id;
  engine::Ref<ItemMergeFX> merge_hint;  // made at start for a grouped selectable
  engine::Ref<TooltipTarget> tooltip;  // woken when the pointer comes onto the object
  engine::Transform* transf = nullptr;
  bool is_hovered = false;
  bool is_active = true;  // what the camera-distance pass decided
  std::vector<engine::Ref<engine::Component>> scripts;  // the object's game behaviours, this one included
  std::vector<const GroupData*> active_groups;

  // Every live selectable in creation order, and those whose is_active is true in the order they
  // (re)entered. Nearest queries walk active_list, so its order decides ties.
  static inline RegistryList<Selectable> selectable_list;
  static inline RegistryList<Selectable> active_list;
  // Parent of the merge-hint effects, made on first need.
  static inline engine::Ref<engine::Object> fx_parent;

  // ---- queries: the nearest candidate strictly nearer than range; the earlier entry wins a tie.
  // They ask an index of the active list by place, which answers exactly as walking the list
  // does; with linear_queries set they walk the list (tests and benchmarks compare the two).
  static inline bool linear_queries = false;
  static Selectable* GetNearest(glm::vec3 pos, float range = 999.0f);
  static Selectable* GetNearestHover(glm::vec3 pos, float range = 999.0f);
  // To the interact point, 2 further for surfaces.
  static Selectable* GetNearestAutoInteract(glm::vec3 pos, float range = 999.0f);
  // To the interact point, 1 further for surfaces.
  static Selectable* GetNearestGroup(const GroupData* group, glm::vec3 pos, float range = 999.0f);
  static Selectable* GetNearestGroup(const std::vector<const GroupData*>& groups, glm::vec3 pos, float range = 999.0f);
  // Active selectables only; none for an empty uid.
  static Selectable* GetByUID(const std::string& uid);
  static const std::vector<Selectable*>& GetAllActive() { return active_list.Items(); }
  static const std::vector<Selectable*>& GetAll() { return selectable_list.Items(); }

  // ---- use
  void Select() { onSelect.Invoke(); }
  // Called by the character once it is within use_range; pos is where it interacts.
  void Use(PlayerCharacter* character, glm::vec3 pos);
  // The first automatic action that can run on this object now.
  const SAction* FindAutoAction(PlayerCharacter* character);

  // The camera-distance switch.
  void SetActive(bool visible, bool turn_off_gameobject);
  // Destroys the whole object after delay seconds; onDestroy fires now.
  void Destroy(float delay = 0.0f);

  engine::Transform& GetTransform() const { return *transf; }
  glm::vec3 GetPosition() const;
  Destructible* GetDestructible() const { return destruct.Get(); }
  // "" without a UniqueID.
  const std::string& GetUID() const;

  bool IsHovered() const { return is_hovered; }
  bool IsActive() const { return is_active && IsEnabled(); }
  bool AreScriptsActive() const { return is_active || always_run_scripts; }
  bool CanBeClicked() const { return IsActive() && type != SelectableType::CantSelect; }
  bool CanBeInteracted() const {
    return IsActive() && type != SelectableType::CantInteract && type != SelectableType::CantSelect;
  }
  bool CanAutoInteract() const { return CanBeInteracted() && (!onUse.Empty() || !actions.empty()); }

  void AddGroup(const GroupData* group);
  void RemoveGroup(const GroupData* group);
  bool HasGroup(const GroupData* group) const;
  bool HasGroup(const std::vector<const GroupData*>& mgroups) const;  // false for none

  // Inclusive of use_range.
  bool IsInUseRange(glm::vec3 pos) const;
  glm::vec3 GetClosestInteractPoint(glm::vec3 pos) const;
  // The object's position or the nearest point of a collider's box, whichever is nearer.
  glm::vec3 GetClosestPoint(glm::vec3 pos) const;
  // Strictly within distance of the camera's target point.
  bool IsNearCamera(float distance) const;
  // The point the camera orbits, or none without a camera.
  static std::optional<glm::vec3> CameraTarget();

  // Copies every mesh of the object as "OutlineMesh" painted with outline_material.
  void GenerateAutomaticOutline();

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDeactivate() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("type", &Selectable::type)
        .Field("use_range", &Selectable::use_range, {0, 1000})
        .Field("surface", &Selectable::surface)
        .Field("actions", &Selectable::actions)
        .Field("groups", &Selectable::groups)
        .Field("active_range", &Selectable::active_range, {0, 1e5})
        .Field("always_run_scripts", &Selectable::always_run_scripts)
        .Field("outline", &Selectable::outline)
        .Field("generate_outline", &Selectable::generate_outline)
        .Field("outline_material", &Selectable::outline_material)
        .Field("dont_optimize", &Selectable::dont_optimize);
  }

 private:
  friend class SelectableIndex;

  void CreateMergeFX();
  // active_list and its index change together.
  void EnterActiveList();
  void LeaveActiveList();
  // For the watch: wakes the selectables the pointer's ray came onto or left since last frame.
  static void WakeHoverChanges(const PlayerControlsMouse* mouse);

  int list_slot_ = -1;
  int active_slot_ = -1;
  SelectableIndex::Place index_place_;
  // A selectable sleeps while its hover and outline stay as they are; the watch wakes it when
  // the pointer's ray comes onto it or leaves it.
  static inline RegistryWatch<Selectable> hover_watch_;
  static inline std::vector<engine::Ref<Selectable>> hover_seen_;  // the ray's list last frame
};

}  // namespace tw
