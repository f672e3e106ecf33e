#pragma once
// The player's body in the world. It walks from the stick, the keys or the touch joystick,
// walks on its own to a clicked point or object (straight, or along the navigation mesh),
// follows slopes, falls and jumps, turns, rides a mount, reads the action buttons every frame,
// and runs the player's timed actions (with or without a progress ring), its interaction with
// world objects, its pointer clicks, sleeping and fishing.
//
// Every other part finds a player through the registry here (GetAll, GetFirst, Get, GetNearest).
// It calls its siblings on the same body, the world objects and the interface by name; where a
// class it needs is not built yet it does what the game does
// without it (docs/architecture.md, "Not built yet").
//
// The movement code is in PlayerCharacter.cpp; actions and interaction in PlayerCharacterActions.cpp.
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/player/NavMeshToolPath.h"

namespace tw::engine {
class CapsuleCollider;
class Object;
class Rigidbody;
}  // namespace tw::engine

namespace tw {

class ActionSleep;
class AnimalRide;
class Destructible;
class GroupData;
class InventoryData;
class ItemProvider;
class PlayerCharacterAnim;
class PlayerCharacterAttribute;
class PlayerCharacterCombat;
class PlayerCharacterCraft;
class PlayerCharacterData;
class PlayerCharacterInventory;
class PlayerControls;
class Selectable;

class PlayerCharacter : public engine::Component {
 public:
  using Callback = std::function<void()>;

  // ---- settings
  int player_id = 0;  // 0 or more; -1 means "no player" elsewhere in the game
  float move_speed = 4.0f;
  float move_accel = 8.0f;       // blend rate of the velocity towards the wanted one, per second
  float rotate_speed = 180.0f;   // degrees per second
  float fall_speed = 20.0f;      // terminal
  float slope_angle_max = 45.0f;  // degrees from horizontal that still count as ground
  float moving_threshold = 0.1f;  // fraction of the move speed above which the body is moving
  float ground_detect_dist = 0.1f;  // searched below the capsule's bottom
  engine::LayerMask ground_layer = engine::LayerMask::All();
  bool use_navmesh = false;
  bool can_jump = false;
  float jump_power = 10.0f;
  float jump_gravity = 20.0f;  // units per second per second back towards falling speed
  float jump_duration = 0.5f;  // seconds the upward speed is held

  // ---- events
  engine::Event<> onJump;
  engine::Event<const std::string&, float> onTriggerAnim;  // anim, duration

  // ---- found at creation
  engine::Ref<engine::Rigidbody> rigid;
  engine::Ref<engine::CapsuleCollider> collide;  // on the body or a child
  engine::Ref<PlayerCharacterAttribute> character_attr;
  engine::Ref<PlayerCharacterCombat> character_combat;
  engine::Ref<PlayerCharacterCraft> character_craft;
  engine::Ref<PlayerCharacterInventory> character_inventory;
  engine::Ref<PlayerCharacterAnim> character_anim;

  // ---- run-time state
  glm::vec3 move{0.0f};          // velocity given to the rigid body
  glm::vec3 facing{0.0f, 0.0f, 1.0f};  // horizontal unit direction the body turns towards
  glm::vec3 move_average{0.0f};  // smoothed displacement per step, for the stuck test
  glm::vec3 prev_pos{0.0f};
  glm::vec3 jump_vect{0.0f};     // vertical velocity while airborne
  float jump_timer = 0.0f;       // counts below zero freely
  bool auto_move = false;
  glm::vec3 auto_move_target{0.0f};
  glm::vec3 auto_move_target_next{0.0f};  // the destination or the current path corner
  engine::Ref<Selectable> auto_move_select;
  engine::Ref<Destructible> auto_move_attack;
  int auto_move_drop = -1;
  InventoryData* auto_move_drop_inventory = nullptr;  // a record of the current save data; checked before use
  float auto_move_timer = 0.0f;
  glm::vec3 ground_normal{0.0f, 1.0f, 0.0f};
  bool controls_enabled = true;
  bool is_grounded = false;
  bool is_fronted = false;
  bool is_action = false;  // a timed action or a ride
  bool is_sleep = false;
  bool is_fishing = false;
  bool is_riding = false;
  engine::Ref<AnimalRide> riding_animal;
  const ActionSleep* sleep_target = nullptr;
  engine::Ref<engine::Object> sleep_bed;
  engine::RoutineHandle action_routine;
  engine::Ref<engine::Object> action_progress;
  bool can_cancel_action = false;
  std::vector<glm::vec3> nav_paths;
  int path_index = 0;
  bool calculating_path = false;
  bool path_found = false;

  // ---- registry
  static const std::vector<PlayerCharacter*>& GetAll();
  static PlayerCharacter* GetFirst();
  static PlayerCharacter* Get(int player_id);
  static PlayerCharacter* GetNearest(glm::vec3 pos, float range = 999.0f);

  // ---- siblings and save records
  PlayerCharacterCombat* Combat() const { return character_combat.Get(); }
  PlayerCharacterAttribute* Attributes() const { return character_attr.Get(); }
  PlayerCharacterCraft* Crafting() const { return character_craft.Get(); }
  PlayerCharacterInventory* Inventory() const { return character_inventory.Get(); }
  PlayerCharacterAnim* Animation() const { return character_anim.Get(); }
  PlayerCharacterData* Data() const;  // null without save data
  PlayerCharacterData* SaveData() const { return Data(); }
  InventoryData* GetInventoryData();
  InventoryData* GetEquipData();

  // ---- movement
  void MoveTo(glm::vec3 pos);
  void UpdateMoveTo(glm::vec3 pos);  // no path request and the walk timer runs on
  void StopAutoAction();
  void StopMove();
  void Jump();
  void CalculateNavmesh();
  void FinishCalculateNavmesh(const NavMeshToolPath& path);
  void EnableControls() { controls_enabled = true; }
  void DisableControls();

  // ---- riding
  void RideAnimal(engine::Ref<AnimalRide> animal);
  void StopRide();
  void RideNearest();
  // Where a rider gets down: beside the mount where there is room; false with none (walls all
  // round), when a live mount keeps its rider.
  bool FindDismountPosition(const AnimalRide& mount, glm::vec3& spot) const;
  bool FindRoomToStand(glm::vec3 from, glm::vec3 spot, const engine::Transform& leaving, glm::vec3& ground) const;

  // ---- queries
  bool IsDead();
  bool IsSleeping() const { return is_sleep; }
  bool IsFishing() const { return is_fishing; }
  bool IsRiding() const { return is_riding; }
  bool IsDoingAction() const { return is_action; }
  bool IsJumping() const { return jump_timer > 0.0f; }
  bool IsAutoMove() const { return auto_move; }
  bool IsGrounded() const { return is_grounded; }
  bool IsFronted() const { return is_fronted; }
  glm::vec3 GetMove() const { return move; }
  glm::vec3 GetFacing() const { return facing; }
  const ActionSleep* GetSleepTarget() const { return sleep_target; }
  Destructible* GetAutoAttackTarget() const { return auto_move_attack.Get(); }
  InventoryData* GetAutoDropInventory() const { return auto_move_drop_inventory; }
  Selectable* GetAutoSelectTarget() const { return auto_move_select.Get(); }
  glm::vec3 GetAutoMoveTarget() const { return auto_move_target; }
  float GetMoveSpeed();
  bool IsMoving();
  bool IsControlsEnabled() const;
  glm::vec3 GetPosition() const;  // the mount's while riding one
  glm::vec3 GetColliderCenter() const;

  // ---- timed actions
  // Locks the body for duration seconds, then calls back; ignored while another action runs.
  void TriggerAction(float duration, Callback callback);
  // The same with a progress ring, cancelled by walking or a click (the callback then never runs).
  void TriggerProgressAction(float duration, Callback callback);
  void CancelAction();
  void SetDoingAction(bool action);
  void TriggerAnim(const std::string& anim, glm::vec3 face_at, float duration = 0.0f);
  void FaceTorward(glm::vec3 pos);

  // ---- interaction
  void InteractWith(Selectable* selectable, glm::vec3 pos);
  void InteractWithNearest();
  void Attack(engine::Ref<Destructible> target);
  void AttackNearest();
  void AttackRanged();
  bool IsNearGroup(const GroupData* group);
  void Kill();

  // ---- pointer handlers (PlayerControlsMouse)
  void OnClickFloor(glm::vec3 pos);
  void OnClickObject(Selectable* selectable, glm::vec3 pos);
  void OnMouseHold(glm::vec3 pos);
  void OnMouseRelease(glm::vec3 pos);
  void OnClick(glm::vec3 pos);
  void OnRightClick(glm::vec3 pos);

  // ---- sleeping and fishing
  // A nap on a bed lies on its top; waking, the body gets up beside it.
  void Sleep(const ActionSleep* target, engine::Object* bed = nullptr);
  void StopSleep();
  void FishItem(engine::Ref<ItemProvider> source, int quantity);

  // ---- engine hooks
  void OnCreate() override;
  void OnStart() override;
  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnDeactivate() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("player_id", &PlayerCharacter::player_id, {0, 100})
        .Field("move_speed", &PlayerCharacter::move_speed, {0, 1000})
        .Field("move_accel", &PlayerCharacter::move_accel, {0, 10000})
        .Field("rotate_speed", &PlayerCharacter::rotate_speed, {0, 1e5})
        .Field("fall_speed", &PlayerCharacter::fall_speed, {0, 10000})
        .Field("slope_angle_max", &PlayerCharacter::slope_angle_max, {0, 90})
        .Field("moving_threshold", &PlayerCharacter::moving_threshold, {0, 100})
        .Field("ground_detect_dist", &PlayerCharacter::ground_detect_dist, {0, 1000})
        .Field("ground_layer", &PlayerCharacter::ground_layer)
        .Field("use_navmesh", &PlayerCharacter::use_navmesh)
        .Field("can_jump", &PlayerCharacter::can_jump)
        .Field("jump_power", &PlayerCharacter::jump_power, {0, 1000})
        .Field("jump_gravity", &PlayerCharacter::jump_gravity, {0, 10000})
        .Field("jump_duration", &PlayerCharacter::jump_duration, {0, 60});
  }

  // The walkable area of the navigation mesh.
  static constexpr int32_t kWalkableArea = 1;

 private:
  void GetUpBeside(const engine::Object& bed);
  void DetectGrounded();
  void DetectFronted();
  glm::vec3 DesiredVelocity(const PlayerControls* controls);
  void UpdateButtons(const PlayerControls* controls);
  void SubscribePointer();
  void SitOnMount();
  engine::Routine ActionRoutine(float duration, Callback callback);
  engine::Routine FishRoutine(engine::Ref<ItemProvider> source, int quantity);

  static std::vector<PlayerCharacter*> players_list;
  static engine::Ref<PlayerCharacter> player_first;
};

}  // namespace tw
