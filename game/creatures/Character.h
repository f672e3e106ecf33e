#pragma once
// The movement and melee core of every creature that is not the player. Wild animals,
// livestock, pets and mounts sit beside it on the same object and drive it through its commands
// (MoveTo, Follow, Escape, Attack, Stop); it moves the rigid body over the ground, along
// navigation-mesh paths when asked to, steers round obstacles with three feeler rays, refuses
// slopes steeper than it can climb, runs the wind-up / strike / recover attack, and keeps its
// place and its existence in the save data.
//
// A creature made during play (built, spawned, grown, made by the console) has a
// TrainedCharacterData record under its uid; a designer-placed one keeps a SceneObjectData with
// where it walked to, and its uid is marked removed when it dies.
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/assets/Field.h"
#include "engine/core/Event.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "game/content/CharacterData.h"
#include "game/content/ContentMedia.h"
#include "game/world/Craftable.h"
#include "game/world/RegistryList.h"

namespace tw::engine {
class Collider;
class Object;
class Rigidbody;
class Transform;
}  // namespace tw::engine

namespace tw {

class Buildable;
class Destructible;
class PlayerCharacter;
class Selectable;
struct NavMeshToolPath;
struct TrainedCharacterData;

class Character : public Craftable {
 public:
  static constexpr const char* kAttackChannel = "character";
  static constexpr float kAttackVolume = 0.8f;
  static constexpr float kSoundRange = 20.0f;  // from the camera's target point

  // ---- designer fields
  const CharacterData* data = nullptr;
  bool move_enabled = true;
  float move_speed = 2.0f;
  float rotate_speed = 250.0f;
  bool avoid_obstacles = true;
  bool use_navmesh = false;
  float fall_speed = 20.0f;  // below 0.01: no gravity and no slope limit
  float slope_angle_max = 45.0f;
  float ground_detect_dist = 0.1f;
  engine::LayerMask ground_layer = engine::LayerMask::All();
  float ground_refresh_rate = 0.2f;
  bool attack_enabled = true;
  int attack_damage = 10;
  float attack_range = 1.0f;
  float attack_cooldown = 3.0f;
  float attack_windup = 0.5f;
  float attack_duration = 1.0f;
  AudioClipMedia attack_audio;
  float follow_distance = 3.0f;

  // ---- callbacks
  engine::Event<> onAttack;  // an attack starts
  engine::Event<> onDeath;

  // ---- found at creation
  engine::Ref<engine::Rigidbody> rigid;
  engine::Ref<Selectable> selectable;
  engine::Ref<Destructible> destruct;
  engine::Ref<Buildable> buildable;
  std::vector<engine::Ref<engine::Collider>> colliders;
  glm::vec3 bounds_extent{0.5f};
  glm::vec3 bounds_center_offset{0.0f, 0.5f, 0.0f};

  // ---- run-time state
  glm::vec3 moving{0.0f};
  glm::vec3 facing{0.0f, 0.0f, 1.0f};
  engine::Ref<engine::Object> target;
  engine::Ref<Destructible> attack_target;
  engine::Ref<PlayerCharacter> attack_player;
  glm::vec3 move_target{0.0f};
  glm::vec3 move_target_avoid{0.0f};
  glm::vec3 move_average{0.0f};
  glm::vec3 prev_pos{0.0f};
  float move_timer = 0.0f;
  float attack_timer = 0.0f;
  bool is_moving = false;
  bool is_escaping = false;
  bool is_attacking = false;
  bool is_stuck = false;
  bool attack_hit = false;
  bool direct_move = false;
  bool is_grounded = false;
  bool is_fronted = false;
  bool is_fronted_center = false;
  bool is_fronted_left = false;
  bool is_fronted_right = false;
  float front_dist = 0.0f;
  glm::vec3 ground_normal{0.0f, 1.0f, 0.0f};
  float grounded_dist = 0.0f;
  float avoid_angle = 0.0f;
  float avoid_side = 1.0f;
  std::vector<glm::vec3> nav_paths;
  glm::vec3 path_destination{0.0f};
  int path_index = 0;
  bool follow_path = false;
  bool calculating_path = false;
  // Starts high so the first order may ask for a path at once.
  float navmesh_timer = 99.0f;
  float ground_refesh_timer = 0.0f;

  static inline RegistryList<Character> character_list;

  // ---- commands
  void MoveTo(glm::vec3 pos);
  void DirectMoveTo(glm::vec3 pos);
  void DirectMoveToward(glm::vec3 dir);
  void Follow(engine::Object* target_obj);
  void Escape(engine::Object* target_obj);
  void Attack(Destructible* target_destruct);
  void Attack(PlayerCharacter* player);
  void FaceTorward(glm::vec3 pos);
  void Stop();
  void Kill();
  // Forgets what it follows, flees or attacks; its walk goes on.
  void ClearTargets();
  // Its record is moved to that scene (a designer-placed one becomes one of its own record),
  // where the scene's load spawns it; this one goes with the scene it is in.
  void MoveToScene(const std::string& scene);
  // Stands it there at once, its orders given from there.
  void PlaceAt(glm::vec3 pos);

  // ---- queries
  bool HasReachedMoveTarget(float distance) const;
  bool HasTarget() const { return static_cast<bool>(target); }
  bool HasAttackTarget() const;
  engine::Object* GetAttackTarget() const;
  float GetAttackTargetHitRange() const;
  bool IsAttacking() const;
  bool IsDead() const;
  bool IsMoving() const;
  bool IsTryMoving() const { return is_moving; }
  glm::vec3 GetMove() const { return moving; }
  glm::vec3 GetFacing() const { return facing; }
  glm::vec3 GetMoveTarget() const { return move_target; }
  bool IsGrounded() const { return is_grounded; }
  bool IsFronted() const { return is_fronted; }
  bool IsFrontedLeft() const { return is_fronted_left; }
  bool IsFrontedRight() const { return is_fronted_right; }
  bool IsStuck() const { return is_stuck; }
  bool IsBuilding() const;
  Selectable* GetSelectable() const { return selectable.Get(); }
  Destructible* GetDestructible() const { return destruct.Get(); }
  Buildable* GetBuildable() const { return buildable.Get(); }
  TrainedCharacterData* SaveData() const;  // none for a designer-placed creature
  const CraftData* GetData() const override { return data; }
  bool CountsInScene() const override { return !IsDead(); }

  // ---- registry queries
  static Character* GetNearest(glm::vec3 pos, float range = 999.0f);
  static int CountInRange(glm::vec3 pos, float range);
  static int CountInRange(const CharacterData* cdata, glm::vec3 pos, float range);
  static Character* GetByUID(const std::string& uid);  // none for an empty uid
  static std::vector<Character*> GetAllOf(const CharacterData* cdata);
  static const std::vector<Character*>& GetAll() { return character_list.Items(); }

  // ---- making creatures: each returns none when nothing could be made
  // The creature recorded under uid, when its record is of the current scene and its content exists.
  static Character* Spawn(const std::string& uid, engine::Transform* parent);
  // Tamed at once, with its record, turned 180 degrees (facing whoever made it).
  static Character* Create(const CharacterData* cdata, glm::vec3 pos);
  static Character* Create(const CharacterData* cdata, glm::vec3 pos, glm::quat rot);
  // An unplaced ghost without a record; the record comes with its build event.
  static Character* CreateBuildMode(const CharacterData* cdata, glm::vec3 pos);

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnPhysicsStep() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("data", &Character::data)
        .Field("move_enabled", &Character::move_enabled)
        .Field("move_speed", &Character::move_speed, {0, 1000})
        .Field("rotate_speed", &Character::rotate_speed, {0, 1e5})
        .Field("avoid_obstacles", &Character::avoid_obstacles)
        .Field("use_navmesh", &Character::use_navmesh)
        .Field("fall_speed", &Character::fall_speed, {0, 10000})
        .Field("slope_angle_max", &Character::slope_angle_max, {0, 90})
        .Field("ground_detect_dist", &Character::ground_detect_dist, {0, 1000})
        .Field("ground_layer", &Character::ground_layer)
        .Field("ground_refresh_rate", &Character::ground_refresh_rate, {0, 60})
        .Field("attack_enabled", &Character::attack_enabled)
        .Field("attack_damage", &Character::attack_damage, {0, 1e6})
        .Field("attack_range", &Character::attack_range, {0, 1000})
        .Field("attack_cooldown", &Character::attack_cooldown, {0, 3600})
        .Field("attack_windup", &Character::attack_windup, {0, 3600})
        .Field("attack_duration", &Character::attack_duration, {0, 3600})
        .Field("attack_audio", &Character::attack_audio)
        .Field("follow_distance", &Character::follow_distance, {0, 1000});
  }

 private:
  bool left_scene_ = false;
  static Character* Make(const CharacterData* cdata, glm::vec3 pos, const glm::quat* rot, engine::Transform* parent);
  void CalculateNavmesh();
  void FinishCalculateNavmesh(const NavMeshToolPath& path);
  void DetectGrounded();
  void DetectFronted();
  void UpdateTarget();
  void UpdateAttack();
  void UpdateAvoidance(float dt);
  void StrikeTarget();
  bool BodySimulated() const;
  void OnBuild();
  void OnDeath();
  void Unlist() override;

  int character_slot_ = -1;
  bool dead_ = false;
  bool killed_ = false;  // Kill() destroyed it with no destructible to die
};

}  // namespace tw
