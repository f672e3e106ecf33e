/*
 * Turns orders into walking, turning, falling and biting for one creature, and makes such
 * creatures with their save records. Commands only write shared order state (target, move_target,
 * is_moving, direct_move); OnFrame then advances the timers, probes ground and obstacles, saves
 * the place and updates target, attack and avoidance in that order. OnPhysicsStep reads the result
 * and turns it into velocity and rotation. A path request is answered later through a callback,
 * and the walk goes on meanwhile. OnDeath ends it all: it stops the creature, tells listeners,
 * unlists it and clears its save entries.
 */
#include "game/creatures/Character.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/PlayerCharacterData.h"
#include "game/core/PlayerData.h"
#include "game/core/SceneObjectData.h"
#include "game/core/TheAudio.h"
#include "game/core/TheGame.h"
#include "game/core/TrainedCharacterData.h"
#include "game/core/UniqueID.h"
#include "game/creatures/CreatureMath.h"
#include "game/creatures/CreatureView.h"
#include "game/player/NavMeshTool.h"
#include "game/player/PhysicsTool.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterCombat.h"
#include "game/world/Buildable.h"
#include "game/world/Destructible.h"
#include "game/world/RegistryQueries.h"
#include "game/world/Selectable.h"

namespace tw {

// After the selectables (-30) and placement (-10), whose events it listens to; before the
// behaviours that drive it (wild, livestock, pets, mounts, birds at 5).
TW_REGISTER_COMPONENT(Character, 0)

namespace {

using creature_math::Flat;
using creature_math::kUp;
using creature_math::SafeNormalize;

// Registered while statics are initialised; the bool exists only so that the lambda has something
// to initialise. The hook empties the static list, so no creature pointer outlives the runtime.
const bool kInstalled = [] {
  engine::Runtime::AddShutdownHook([] { Character::character_list.Clear(); });
  return true;
}();

constexpr float kArrival = 0.11f;        // a move without a target ends this close
constexpr float kCornerReach = 0.2f;     // path corners count as reached this close, flat
constexpr float kRepathDot = 0.7f;       // a target that turned this far from the path's asks anew
constexpr float kPathInterval = 0.5f;    // seconds between path requests
constexpr float kEscapeStep = 4.0f;      // a flight aims this far straight away from the threat
constexpr float kAvoidFar = 1.0f;        // obstacles are steered round only this far from the target
constexpr float kStuckMove = 0.02f;      // displacement per step below which a walk makes no way
// Seconds on move_timer, which MoveTo and Stop restart, before a walk may be called stuck. This
// gives a creature time to pick up speed.
constexpr float kStuckTime = 0.5f;
// Seconds by which the probe timer restarts early or late, so that creatures made together do not
// keep casting their rays in the same frame.
constexpr float kProbeJitter = 0.02f;
constexpr float kFeelerTurn = 45.0f;
constexpr int kAreaMask = 1;

// Returns a reference, so the case without a runtime needs a static string to refer to rather than
// a temporary.
const std::string& CurrentScene() {
  static const std::string kNone;
  engine::Runtime* rt = engine::Runtime::CurrentOrNull();
  return rt ? rt->ActiveSceneName() : kNone;
}

bool GamePaused() {
  const TheGame* game = TheGame::Get();
  return game && game->IsPaused();
}

// A vector of no length gives 0 degrees, which the slope tests read as flat. The clamp is needed
// because rounding can push the cosine just past 1, where acos gives NaN.
double AngleDegrees(glm::vec3 a, glm::vec3 b) {
  const double la = glm::length(a), lb = glm::length(b);
  if (la < 1e-12 || lb < 1e-12) return 0.0;
  const double c = std::clamp(static_cast<double>(glm::dot(a, b)) / (la * lb), -1.0, 1.0);
  return std::acos(c) * 180.0 / 3.14159265358979323846;
}

glm::vec3 TurnedAboutUp(glm::vec3 v, float degrees) {
  return glm::angleAxis(glm::radians(degrees), kUp) * v;
}

}  // namespace

// ---- making creatures ---------------------------------------------------------------------------

Character* Character::Make(const CharacterData* cdata, glm::vec3 pos, const glm::quat* rot, engine::Transform* parent) {
  // Common part of Spawn, Create and CreateBuildMode. A null rot keeps the template's own
  // rotation. It touches no save record, so callers that added one must take it back when this
  // returns null.
  if (!cdata || !cdata->character_prefab) return nullptr;
  engine::Object* o =
      rot ? engine::Instantiate(cdata->character_prefab, pos, *rot) : engine::Instantiate(cdata->character_prefab);
  if (!o) return nullptr;
  Character* character = o->GetComponent<Character>();
  if (!character || !character->unique_id) {
    // Without them it could neither move nor keep its record.
    spdlog::warn("Character template {} needs a Character and a UniqueID: {} not made", cdata->character_prefab.name,
                 cdata->id);
    engine::Runtime::Current().Destroy(*o);
    return nullptr;
  }
  if (!rot) o->transform.SetPosition(pos);
  if (parent) o->transform.SetParent(parent, true);
  character->data = cdata;
  character->was_spawned = true;
  // Its orders so far were given at the template's spot.
  character->move_target = character->move_target_avoid = character->prev_pos = o->transform.GetPosition();
  // OnPhysicsStep keeps turning the body towards facing, so a facing left from before placement
  // would swing the new creature away from its rotation.
  character->facing = SafeNormalize(Flat(o->transform.Forward()));
  return character;
}

Character* Character::Spawn(const std::string& uid, engine::Transform* parent) {
  PlayerData* pdata = PlayerData::Get();
  const TrainedCharacterData* record = pdata ? pdata->GetCharacter(uid) : nullptr;
  if (!record || record->scene != CurrentScene()) return nullptr;
  // Copied out first, so that nothing reads through record once Make has run the new creature's
  // creation code.
  const glm::vec3 pos = record->pos;
  const glm::quat rot = record->rot;
  // A record whose content is gone stays in the save: the content may come back.
  Character* character = Make(CharacterData::Get(record->character_id), pos, &rot, parent);
  if (!character) return nullptr;
  // Ties the object to its record: SaveData, the position writes in OnFrame and the removal in
  // OnDeath all go by this uid.
  character->unique_id->unique_id = uid;
  // Its behaviour may have turned it at creation (a pet's random heading): it faces as it was saved.
  character->transform().SetRotation(rot);
  character->facing = SafeNormalize(Flat(character->transform().Forward()));
  return character;
}

Character* Character::Create(const CharacterData* cdata, glm::vec3 pos) {
  PlayerData* pdata = PlayerData::Get();
  if (!pdata || !cdata || !cdata->character_prefab) return nullptr;
  const glm::quat rot = glm::angleAxis(glm::radians(180.0f), kUp);
  // The record comes first because it supplies the uid. That uid is copied, so the later lines do
  // not depend on the record pointer still being good after Make.
  TrainedCharacterData* record = pdata->AddCharacter(cdata->id, CurrentScene(), pos, rot);
  const std::string uid = record->uid;
  Character* character = Make(cdata, pos, &rot, nullptr);
  if (!character) {
    // Rolled back, or the save would keep a creature that never appeared.
    pdata->RemoveCharacter(uid);
    return nullptr;
  }
  character->unique_id->unique_id = uid;
  return character;
}

// The other Create has already recorded the 180 degree turn; the rotation given here reaches the
// record with the next position write in OnFrame.
Character* Character::Create(const CharacterData* cdata, glm::vec3 pos, glm::quat rot) {
  Character* character = Create(cdata, pos);
  if (!character) return nullptr;
  character->transform().SetRotation(rot);
  character->facing = SafeNormalize(Flat(character->transform().Forward()));
  return character;
}

// Make sets was_spawned although there is no record yet. OnBuild therefore first asks for the
// removal of any record under its uid, then adds the real one.
Character* Character::CreateBuildMode(const CharacterData* cdata, glm::vec3 pos) {
  return Make(cdata, pos, nullptr, nullptr);
}

// ---- commands -----------------------------------------------------------------------------------

void Character::MoveToScene(const std::string& scene) {
  PlayerData* pdata = PlayerData::Get();
  if (!pdata || !HasUID() || !data || IsDead()) return;
  const engine::Transform& t = transform();
  // Stops OnFrame from writing this object's place under the current scene, which would pull the
  // record back from where it was sent. Nothing clears the flag again.
  left_scene_ = true;
  if (!was_spawned) {
    pdata->AdoptCharacter(GetUID(), data->id, scene, t.GetPosition(), t.GetRotation());
    was_spawned = true;
  } else if (TrainedCharacterData* record = SaveData()) {
    // Only the scene changes here; the record keeps the position OnFrame last wrote, while an
    // adopted creature is recorded where it stands now.
    record->scene = scene;
  }
}

// Stop runs before the move and aims the orders at the old spot, so they are set again afterwards.
// Resetting prev_pos keeps the jump out of move_average, and the direct probe saves waiting for
// the next timed one.
void Character::PlaceAt(glm::vec3 pos) {
  Stop();
  transform().SetPosition(pos);
  if (rigid) rigid->SetVelocity(glm::vec3(0.0f));
  move_target = move_target_avoid = prev_pos = pos;
  DetectGrounded();
}

void Character::ClearTargets() {
  target.Reset();
  attack_target.Reset();
  attack_player.Reset();
}

// A target already set is kept, and UpdateTarget then overwrites move_target on the next frame.
// The given point holds only when ClearTargets or Stop has run before.
void Character::MoveTo(glm::vec3 pos) {
  move_target = pos;
  move_timer = 0.0f;
  is_moving = true;
  is_escaping = false;
  direct_move = false;
  CalculateNavmesh();
}

// With direct_move set, OnPhysicsStep ignores path corners and the avoidance angle, and asks for
// no new path. As with MoveTo, a target still set takes over move_target.
void Character::DirectMoveTo(glm::vec3 pos) {
  move_target = pos;
  is_moving = true;
  is_escaping = false;
  direct_move = true;
}

// Aims just one unit ahead, so it has to be called again to keep going; otherwise OnFrame stops
// the creature on arrival there.
void Character::DirectMoveToward(glm::vec3 dir) {
  ClearTargets();
  move_target = move_target_avoid = transform().GetPosition() + SafeNormalize(dir);
  is_moving = true;
  direct_move = true;
}

// The object is held as the target and its position read again in every UpdateTarget, so the point
// set here is only the first one.
void Character::Follow(engine::Object* target_obj) {
  if (!target_obj) return;
  target = target_obj;
  attack_target.Reset();
  attack_player.Reset();
  move_target = target_obj->transform.GetPosition();
  is_moving = true;
  is_escaping = false;
  direct_move = false;
  CalculateNavmesh();
}

// Starts towards the threat's mirror point: at 5 with the threat at 3, it aims for 7. UpdateTarget
// replaces that each frame. Having a target also switches off the arrival test in OnFrame, so the
// flight lasts until another order comes or the threat is gone.
void Character::Escape(engine::Object* target_obj) {
  if (!target_obj) return;
  attack_target.Reset();
  attack_player.Reset();
  target = target_obj;
  const glm::vec3 pos = transform().GetPosition();
  move_target = pos + (pos - target_obj->transform.GetPosition());
  is_moving = true;
  is_escaping = true;
  direct_move = false;
}

// A refused attack changes nothing, so the previous order goes on. An accepted one sets
// attack_target and clears attack_player; the overload for players does the reverse, so at most
// one of them is set.
void Character::Attack(Destructible* target_destruct) {
  if (!attack_enabled || !target_destruct || target_destruct == destruct.Get() || !target_destruct->CanBeAttacked())
    return;
  target = &target_destruct->object();
  attack_target = target_destruct;
  attack_player.Reset();
  move_target = target_destruct->GetPosition();
  is_moving = true;
  is_escaping = false;
  direct_move = false;
  CalculateNavmesh();
}

void Character::Attack(PlayerCharacter* player) {
  if (!attack_enabled || !player || player->IsDead()) return;
  target = &player->object();
  attack_player = player;
  attack_target.Reset();
  move_target = player->transform().GetPosition();
  is_moving = true;
  is_escaping = false;
  direct_move = false;
  CalculateNavmesh();
}

// Only sets the wanted direction; OnPhysicsStep turns the body at rotate_speed. A point straight
// above, below or within 0.01 has no usable direction and leaves facing alone.
void Character::FaceTorward(glm::vec3 pos) {
  const glm::vec3 dir = Flat(pos - transform().GetPosition());
  if (glm::length(dir) > 0.01f) facing = glm::normalize(dir);
}

void Character::Stop() {
  ClearTargets();
  if (rigid) rigid->SetVelocity(glm::vec3(0.0f));
  // Zeroed along with the body's velocity, because OnPhysicsStep blends from this value and would
  // otherwise let the creature glide on.
  moving = glm::vec3(0.0f);
  move_target = move_target_avoid = transform().GetPosition();
  is_moving = false;
  is_attacking = false;
  move_timer = 0.0f;
  direct_move = false;
}

void Character::Kill() {
  if (Destructible* d = destruct.Get()) {
    d->Kill();
  } else if (Selectable* select = selectable.Get()) {
    // Must be set before Destroy: OnDeath runs from the selectable's destroy event and reads it to
    // tell a kill from a pick-up.
    killed_ = true;
    select->Destroy(0.0f);
  } else {
    runtime().Destroy(object());
  }
}

// ---- queries ------------------------------------------------------------------------------------

bool Character::HasReachedMoveTarget(float distance) const {
  // Height counts here, unlike in the corner and attack range tests, which are measured flat.
  return glm::distance(transform().GetPosition(), move_target) < distance;
}

bool Character::HasAttackTarget() const { return target && (attack_target || attack_player); }

engine::Object* Character::GetAttackTarget() const {
  if (PlayerCharacter* player = attack_player.Get()) return &player->object();
  if (Destructible* d = attack_target.Get()) return &d->object();
  return nullptr;
}

// A destructible adds its own hit_range, so large things can be struck from their edge: 1.0 of
// reach and 0.5 of hit_range give 1.5. Without an attack target it is plain attack_range, which
// UpdateTarget uses for followed objects too.
float Character::GetAttackTargetHitRange() const {
  if (attack_player) return attack_range;
  const Destructible* d = attack_target.Get();
  return d ? attack_range + d->hit_range : attack_range;
}

// Tells whether an attack target is within flat reach, whatever the is_attacking flag says; the
// flag marks a blow in progress.
bool Character::IsAttacking() const {
  const engine::Object* t = GetAttackTarget();
  if (!HasAttackTarget() || !t) return false;
  return glm::length(Flat(t->transform.GetPosition() - transform().GetPosition())) < GetAttackTargetHitRange();
}

// Also asks the destructible, so a creature counts as dead even before its destroy event has set
// dead_.
bool Character::IsDead() const {
  const Destructible* d = destruct.Get();
  return dead_ || (d && d->IsDead());
}

// Needs both an order and real flat speed, so falling or pushing against a wall at near standstill
// does not count.
bool Character::IsMoving() const { return is_moving && glm::length(Flat(moving)) > 0.2f; }

bool Character::IsBuilding() const {
  const Buildable* build = buildable.Get();
  return build && build->IsBuilding();
}

TrainedCharacterData* Character::SaveData() const {
  PlayerData* pdata = PlayerData::Get();
  return pdata && HasUID() ? pdata->GetCharacter(GetUID()) : nullptr;
}

// ---- registry queries ---------------------------------------------------------------------------

Character* Character::GetNearest(glm::vec3 pos, float range) { return NearestIn(character_list, pos, range); }

int Character::CountInRange(glm::vec3 pos, float range) {
  return CountIn(character_list, pos, range, [](const Character& c) { return !c.IsDead(); });
}

int Character::CountInRange(const CharacterData* cdata, glm::vec3 pos, float range) {
  return CountIn(character_list, pos, range, [cdata](const Character& c) { return c.data == cdata && !c.IsDead(); });
}

Character* Character::GetByUID(const std::string& uid) { return FindByUID(character_list, uid); }

std::vector<Character*> Character::GetAllOf(const CharacterData* cdata) { return AllOf(character_list, cdata); }

// ---- paths --------------------------------------------------------------------------------------

void Character::CalculateNavmesh() {
  // One request at a time, with more than kPathInterval between them. A refused call is dropped
  // rather than queued; OnPhysicsStep asks again if the target's direction has changed enough.
  if (!use_navmesh || calculating_path || navmesh_timer <= kPathInterval) return;
  calculating_path = true;
  path_index = 0;
  navmesh_timer = 0.0f;
  // Kept to compare with move_target later: the gap between the two tells when the path is out of
  // date.
  path_destination = move_target;
  // The answer may come after this creature has been destroyed, so the callback holds a Ref and
  // checks it instead of capturing this.
  engine::Ref<Character> self(this);
  NavMeshTool::CalculatePath(transform().GetPosition(), move_target, kAreaMask,
                             [self](std::shared_ptr<NavMeshToolPath> path) {
                               if (Character* c = self.Get(); c && path) c->FinishCalculateNavmesh(*path);
                             });
}

void Character::FinishCalculateNavmesh(const NavMeshToolPath& path) {
  calculating_path = false;
  // After a failed search the creature heads straight for move_target. Restarting the timer below
  // counts the pause from the answer, not from the request.
  follow_path = path.success;
  nav_paths = path.path ? *path.path : std::vector<glm::vec3>{};
  path_index = 0;
  navmesh_timer = 0.0f;
}

// ---- probes -------------------------------------------------------------------------------------

void Character::DetectGrounded() {
  const glm::vec3 pos = transform().GetPosition();
  // Starts half the body's height above the feet and reaches ground_detect_dist below them: with a
  // half height of 0.5 and 0.1 of detection, the probe is 0.6 long.
  const glm::vec3 center(pos.x + bounds_center_offset.x, pos.y + bounds_extent.y, pos.z + bounds_center_offset.z);
  const float reach = bounds_extent.y + ground_detect_dist;
  const float radius = (bounds_extent.x + bounds_extent.z) * 0.5f;
  float distance = 0.0f;
  glm::vec3 normal = kUp;
  const bool hit = PhysicsTool::DetectGround(transform(), center, reach, radius, ground_layer, distance, normal);
  ground_normal = normal;
  grounded_dist = distance;
  // Ground that is too steep does not count as grounded, so gravity keeps acting there. The small
  // tolerance lets a slope exactly at the limit pass in spite of rounding.
  is_grounded = hit && AngleDegrees(normal, kUp) <= static_cast<double>(slope_angle_max) + 1e-4;
}

void Character::DetectFronted() {
  const Destructible* d = destruct.Get();
  const glm::vec3 center = d ? d->GetCenter() : transform().GetPosition() + bounds_center_offset;
  const float hit_range = d ? d->hit_range : 1.0f;
  const float length = 2.0f * hit_range;
  // Feels towards the point being walked to, which may be a path corner. Standing on that point
  // leaves no direction, and then no feeler reports a hit.
  const glm::vec3 dir = SafeNormalize(Flat(move_target_avoid - transform().GetPosition()));
  const engine::Object* target_obj = target.Get();
  const engine::Transform& self = transform();
  // The nearest hit that is neither this creature nor what it goes for.
  auto feel = [&](glm::vec3 ray, float& dist) {
    if (glm::length(ray) < 1e-4f) return false;
    // The first hit that passes both filters is taken, so this relies on the hits coming in order
    // of distance.
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(center, ray, length)) {
      const engine::Transform& t = hit.collider->transform();
      if (t.IsChildOf(self)) continue;
      if (target_obj && t.IsChildOf(target_obj->transform)) continue;
      dist = hit.distance;
      return true;
    }
    return false;
  };
  float dc = 0.0f, dl = 0.0f, dr = 0.0f;
  is_fronted_center = feel(dir, dc);
  is_fronted_left = feel(TurnedAboutUp(dir, -kFeelerTurn), dl);
  is_fronted_right = feel(TurnedAboutUp(dir, kFeelerTurn), dr);
  const int hits = (is_fronted_center ? 1 : 0) + (is_fronted_left ? 1 : 0) + (is_fronted_right ? 1 : 0);
  // Averages only the feelers that hit: 0.4 on the left and 0.8 in the centre give 0.6. Misses
  // must not count as 0, which would read as touching.
  front_dist = hits > 0 ? ((is_fronted_center ? dc : 0.0f) + (is_fronted_left ? dl : 0.0f) +
                           (is_fronted_right ? dr : 0.0f)) / static_cast<float>(hits)
                        : 0.0f;
  is_fronted = hits > 0;
}

// ---- every frame --------------------------------------------------------------------------------

void Character::OnFrame() {
  if (GamePaused() || IsDead() || IsBuilding()) return;
  const float dt = runtime().time.delta_time;
  attack_timer += dt;
  move_timer += dt;
  navmesh_timer += dt;
  ground_refesh_timer += dt;
  // At the default rate of 0.2 the probes come 0.18 to 0.22 seconds apart, plus up to a frame.
  if (ground_refesh_timer > ground_refresh_rate) {
    ground_refesh_timer = creature_view::Rand().Range(-kProbeJitter, kProbeJitter);
    DetectGrounded();
    DetectFronted();
  }

  // Gone with the player through a gate: its record belongs to the scene it went to.
  if (PlayerData* pdata = PlayerData::Get(); pdata && HasUID() && !left_scene_) {
    const engine::Transform& t = transform();
    pdata->SetCharacterPosition(GetUID(), CurrentScene(), t.GetPosition(), t.GetRotation());
  }

  // Only for walks without a target; with one, UpdateTarget decides when to stand, as Stop would
  // forget the target.
  if (is_moving && !target && HasReachedMoveTarget(kArrival)) Stop();
  // The victim may vanish in mid-blow. Without this, is_attacking would stay set, since
  // UpdateAttack returns early when there is no attack target.
  if (is_attacking && !HasAttackTarget()) Stop();

  UpdateTarget();
  UpdateAttack();
  UpdateAvoidance(dt);
}

void Character::UpdateTarget() {
  const engine::Object* target_obj = target.Get();
  if (!target_obj) return;
  const glm::vec3 pos = transform().GetPosition();
  const glm::vec3 tpos = target_obj->transform.GetPosition();
  const glm::vec3 v = Flat(tpos - pos);
  if (is_moving && !is_attacking) {
    if (is_escaping) {
      // Recomputed from the present position each frame, so the aim stays 4 units ahead and is
      // never reached.
      move_target = pos - SafeNormalize(v) * kEscapeStep;
    } else {
      move_target = tpos;
      const Destructible* d = attack_target.Get();
      // Halts at 80% of the reach, well inside where a blow may start: with a reach of 1.5 it
      // stops under 1.2. A player as target meets neither this test nor the next, so that walk
      // goes on until UpdateAttack halts it.
      const bool close_to_attack = d && glm::length(v) < 0.8f * GetAttackTargetHitRange();
      // Measures to move_target, so it depends on the target's position having been stored there
      // just above.
      const bool followed = !d && !attack_player && HasReachedMoveTarget(follow_distance);
      if (close_to_attack || followed) {
        move_target = pos;
        is_moving = false;
      }
    }
  }
  // Takes up the chase when the target moves off. A follower 2.5 away, with follow_distance 3 and
  // attack_range 1, is also flagged as moving again here, yet it stands still because move_target
  // is its own position.
  if (!is_moving && !is_attacking && glm::length(v) > GetAttackTargetHitRange()) is_moving = true;
}

void Character::UpdateAttack() {
  if (!HasAttackTarget() || !attack_enabled) return;
  const engine::Object* t = GetAttackTarget();
  if (!t) return;
  const glm::vec3 pos = transform().GetPosition();
  if (!is_attacking) {
    const float flat = glm::length(Flat(t->transform.GetPosition() - pos));
    // attack_timer is reset when a blow starts and again when it ends, so the cooldown counts from
    // the end. With the defaults, the strike falls after 0.5 s, the blow ends after 1 s and the
    // next may start 3 s later.
    if (attack_timer > attack_cooldown && flat < GetAttackTargetHitRange()) {
      is_attacking = true;
      is_moving = false;
      attack_hit = false;
      attack_timer = 0.0f;
      onAttack.Invoke();
    }
  }
  if (is_attacking) {
    // Pins the creature in place for the whole blow while it keeps turning towards its victim.
    move_target = move_target_avoid = pos;
    FaceTorward(t->transform.GetPosition());
    if (attack_timer > attack_windup && !attack_hit) StrikeTarget();
    if (attack_timer > attack_duration) {
      is_attacking = false;
      attack_timer = 0.0f;
      is_moving = true;
      // The same target again, as a fresh order.
      if (PlayerCharacter* player = attack_player.Get())
        Attack(player);
      else if (Destructible* d = attack_target.Get())
        Attack(d);
    }
  }
  // Read afresh because the strike may have killed the target. Stop then drops the order and any
  // blow in progress.
  const Destructible* d = attack_target.Get();
  PlayerCharacter* player = attack_player.Get();
  if ((d && d->IsDead()) || (player && player->IsDead())) Stop();
}

void Character::StrikeTarget() {
  // Set before anything else, so a blow strikes once even if it misses.
  attack_hit = true;
  const engine::Object* t = GetAttackTarget();
  if (!t) return;
  // Checked again at the moment of impact, in full 3D: a victim that stepped away during the
  // wind-up takes no damage. The sound below plays for a miss as well.
  const float dist = glm::distance(t->transform.GetPosition(), transform().GetPosition());
  if (dist < GetAttackTargetHitRange()) {
    if (Destructible* d = attack_target.Get())
      d->TakeDamage(attack_damage);
    else if (PlayerCharacter* player = attack_player.Get())
      if (PlayerCharacterCombat* combat = player->Combat()) combat->TakeDamage(attack_damage);
  }
  const std::optional<glm::vec3> cam = Selectable::CameraTarget();
  const bool near = cam && glm::distance(*cam, transform().GetPosition()) < kSoundRange;
  if (TheAudio* audio = TheAudio::Get(); audio && near && attack_audio)
    audio->PlaySFX(kAttackChannel, attack_audio.ptr, kAttackVolume);
}

void Character::UpdateAvoidance(float dt) {
  if (!avoid_obstacles || direct_move) return;
  // A block on one side alone turns the creature to the other. When both or neither are blocked
  // the last side is kept, so it does not waver.
  if (is_fronted_left && !is_fronted_right) avoid_side = 1.0f;
  if (is_fronted_right && !is_fronted_left) avoid_side = -1.0f;
  if (is_fronted_left && is_fronted_right && is_fronted_center && target) {
    glm::vec3 to = SafeNormalize(Flat(target->transform.GetPosition() - transform().GetPosition()));
    if (is_escaping) to = -to;
    // Above 0.5 the way it wants to go lies over 30 degrees to one side, enough to choose that
    // side in a dead end. Below that the present side stays. A fleeing creature measures away from
    // its threat.
    const float side = glm::dot(to, transform().Right());
    if (std::abs(side) > 0.5f) avoid_side = side > 0.0f ? 1.0f : -1.0f;
  }
  const float hit_range = destruct ? destruct->hit_range : 1.0f;
  // The closer the obstacle, the faster the turn: 200 degrees a second at contact, 50 at
  // hit_range.
  const float k = is_fronted && hit_range > 0.0f ? 1.0f - front_dist / hit_range : 1.0f;
  const float goal = is_fronted ? avoid_side * 90.0f : 0.0f;
  const float rate = k * 150.0f + 50.0f;
  // Feelers reach twice hit_range, where k falls to -1 and the rate to -100, so only its size is
  // used for the step.
  const float step = std::abs(rate) * dt;
  if (std::abs(goal - avoid_angle) <= step)
    avoid_angle = goal;
  else
    avoid_angle += goal > avoid_angle ? step : -step;
}

// ---- every physics step -------------------------------------------------------------------------

void Character::OnPhysicsStep() {
  // Death is no reason to return: a dead creature skips the steering below, but its speed still
  // fades out and it falls if it was off the ground.
  if (GamePaused() || !move_enabled || IsBuilding()) return;
  const float dt = engine::FixedDeltaTime();
  engine::Transform& t = transform();
  const glm::vec3 pos = t.GetPosition();
  const bool gravity = fall_speed >= 0.01f;
  const bool simulated = BodySimulated();
  glm::vec3 v(0.0f);

  if (!IsDead()) {
    move_target_avoid = move_target;
    if (use_navmesh) {
      if (follow_path && !direct_move && is_moving && path_index < static_cast<int>(nav_paths.size())) {
        move_target_avoid = nav_paths[static_cast<size_t>(path_index)];
        // The corner is still used in this step and the next one from the following step on. Past
        // the last corner, the walk goes straight to move_target.
        if (glm::length(Flat(move_target_avoid - pos)) < kCornerReach) ++path_index;
      }
      // 0.7 is the cosine of about 45 degrees: a new path is wanted once the target lies further
      // than that from the direction of the path's end.
      if (is_moving && !direct_move &&
          glm::dot(SafeNormalize(path_destination - pos), SafeNormalize(move_target - pos)) < kRepathDot)
        CalculateNavmesh();
    }
    const float target_dist = glm::distance(pos, move_target);
    if (is_moving && !direct_move && avoid_obstacles && !use_navmesh && target_dist > kAvoidFar)
      move_target_avoid = pos + TurnedAboutUp(move_target - pos, avoid_angle);
    if (is_moving) {
      // Slows down over the last unit: 0.4 away at a move_speed of 2 gives 0.8. The distance is to
      // the final target, so path corners do not brake the walk.
      const glm::vec3 d = SafeNormalize(move_target_avoid - pos) * std::min(target_dist, 1.0f);
      v = SafeNormalize(d) * std::min(glm::length(d), 1.0f) * move_speed;
      // Too near or too slow, the direction is mostly noise, so the old facing is kept.
      if (target_dist > 0.1f && glm::length(Flat(v)) > 0.1f) facing = glm::normalize(Flat(v));
    }
    if (glm::length(facing) > 0.0f) {
      const glm::quat turned = engine::Transform::RotateTowards(
          t.GetRotation(), engine::Transform::LookRotation(facing, kUp), rotate_speed * dt);
      // A simulated body is turned through physics, the others directly by their transform.
      if (simulated)
        rigid->MoveRotation(turned);
      else
        t.SetRotation(turned);
    }
    // Facing into a slope beyond the limit cancels the walk, and gravity below can then take it
    // down. Facing downhill is still allowed.
    if (gravity && glm::dot(t.Forward(), ground_normal) < -0.1f &&
        AngleDegrees(ground_normal, kUp) > static_cast<double>(slope_angle_max))
      v = glm::vec3(0.0f);
  }

  // A constant falling speed rather than an acceleration; the blend into moving further down makes
  // it build up.
  if (gravity && !is_grounded) v += -kUp * fall_speed;
  if (is_grounded) {
    v.y = std::max(v.y, 0.0f);
    // Bends the walk along the ground and restores its length, so slopes do not change the speed.
    // The downward part has to be removed first, or it would count in that length.
    if (gravity) v = SafeNormalize(creature_math::ProjectOnPlane(v, ground_normal)) * glm::length(v);
  }

  // Eases towards the wanted velocity: a step of 0.02 s covers 20% of the gap. The clamp keeps a
  // long step from overshooting.
  moving = glm::mix(moving, v, std::clamp(10.0f * dt, 0.0f, 1.0f));
  if (simulated)
    rigid->SetVelocity(moving);
  else
    t.Translate(moving * dt);

  // Smooths the displacement of the last step, so a single blocked step does not mean stuck. At
  // speed 2 and 0.02 s, a free walk makes 0.04 a step, twice kStuckMove.
  move_average = engine::Transform::MoveTowards(move_average, pos - prev_pos, 2.0f * dt);
  prev_pos = pos;
  is_stuck = is_moving && glm::length(move_average) < kStuckMove && move_timer > kStuckTime;
}

// A body whose colliders are all off (a bird in the air) is no longer simulated: it is moved
// by hand.
bool Character::BodySimulated() const {
  // Only an enabled, solid collider on the creature's own object counts; triggers and colliders on
  // children do not.
  if (!rigid) return false;
  for (const auto& c : colliders)
    if (c && c->IsEnabled() && !c->is_trigger && &c->object() == &object()) return true;
  return false;
}

// ---- lifecycle ----------------------------------------------------------------------------------

void Character::OnCreate() {
  Craftable::OnCreate();
  character_list.Add(this, character_slot_);
  engine::Object& self = object();
  rigid = self.GetComponent<engine::Rigidbody>();
  selectable = self.GetComponent<Selectable>();
  destruct = self.GetComponent<Destructible>();
  buildable = self.GetComponent<Buildable>();
  colliders.clear();
  // The collider with the longest half diagonal gives the body size for the probes. It starts
  // below zero so the first usable one wins; with none, the defaults in the header stay.
  float longest = -1.0f;
  const glm::vec3 pos = transform().GetPosition();
  for (engine::Collider* c : self.GetComponentsInChildren<engine::Collider>()) {
    colliders.emplace_back(c);
    const engine::Bounds b = c->GetBounds();
    const glm::vec3 extent = b.Size() * 0.5f;
    if (!b.IsEmpty() && glm::length(extent) > longest) {
      longest = glm::length(extent);
      bounds_extent = extent;
      bounds_center_offset = b.Center() - pos;
    }
  }
  avoid_side = creature_view::Rand().Value() < 0.5f ? -1.0f : 1.0f;
  facing = SafeNormalize(Flat(transform().Forward()));
  // A forward that points straight up or down has no flat part, so a fixed direction stands in for
  // it.
  if (glm::length(facing) < 0.5f) facing = glm::vec3(0.0f, 0.0f, 1.0f);
  use_navmesh = use_navmesh && move_enabled;
  move_target = move_target_avoid = prev_pos = pos;
  if (Selectable* select = selectable.Get()) select->onDestroy.Add(this, [this] { OnDeath(); });
  if (Buildable* build = buildable.Get()) build->onBuild.Add(this, [this] { OnBuild(); });
}

void Character::OnStart() {
  if (IsRemovedSceneObject()) {
    // Gone for its last frame too: a traveller of its uid may have a record it must not touch.
    dead_ = true;
    Unlist();
    runtime().Destroy(object());
    return;
  }
  PlayerData* pdata = PlayerData::Get();
  // A saved place counts only in the scene it was saved in. Facing and orders are then set from
  // there, as they still refer to the designer's spot.
  if (const SceneObjectData* saved = pdata && HasUID() ? pdata->GetSceneObject(GetUID()) : nullptr;
      saved && saved->scene == CurrentScene()) {
    engine::Transform& t = transform();
    t.SetPosition(saved->pos);
    t.SetRotation(saved->rot);
    facing = SafeNormalize(Flat(t.Forward()));
    if (glm::length(facing) < 0.5f) facing = glm::vec3(0.0f, 0.0f, 1.0f);
    move_target = move_target_avoid = prev_pos = t.GetPosition();
  }
  // Probed after the final placement, so the first physics step already knows whether it stands on
  // ground.
  DetectGrounded();
}

void Character::OnBuild() {
  PlayerData* pdata = PlayerData::Get();
  UniqueID* uid = unique_id.Get();
  if (!data || !pdata || !uid) return;
  // Built again: the new record replaces the old one rather than doubling the creature.
  if (was_spawned) pdata->RemoveCharacter(uid->unique_id);
  const engine::Transform& t = transform();
  // The new record brings a new uid, which replaces the one on the object so that later saves find
  // it.
  uid->unique_id = pdata->AddCharacter(data->id, CurrentScene(), t.GetPosition(), t.GetRotation())->uid;
  was_spawned = true;
  move_target = move_target_avoid = prev_pos = t.GetPosition();
}

void Character::OnDeath() {
  if (dead_) return;
  ClearTargets();
  Stop();
  dead_ = true;
  if (rigid) rigid->SetVelocity(glm::vec3(0.0f));
  moving = glm::vec3(0.0f);
  // With its colliders off the body blocks nothing, and BodySimulated reports false, so what
  // movement is left is applied by hand.
  for (auto& c : colliders)
    if (c) c->SetEnabled(false);
  // Called before unlisting and before the save entries go, so listeners can still look up the
  // creature and its record.
  onDeath.Invoke();
  Unlist();
  PlayerData* pdata = PlayerData::Get();
  if (!pdata) return;
  // The destroy event also ends a creature picked up into the bag: only one that died counts.
  const Destructible* d = destruct.Get();
  const bool killed = killed_ || (d && d->IsDead());
  if (data && killed)
    for (const PlayerCharacter* player : PlayerCharacter::GetAll())
      pdata->GetPlayerCharacter(player->player_id)->AddKillCount(data->id, 1);
  pdata->RemoveCharacter(GetUID());
  // A designer-placed creature comes back with its scene, so its uid has to be marked; OnStart
  // then removes it on the next load.
  if (!was_spawned) pdata->RemoveObject(GetUID());
}

void Character::Unlist() {
  character_list.Remove(character_slot_);
  Craftable::Unlist();
}

}  // namespace tw
