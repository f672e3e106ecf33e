/*
 * Runs a companion as a state machine stepped once a frame: it idles, finds a player to follow,
 * and from following may branch off to attack or dig. Walking and fighting are handed to the
 * Character, while the state here decides which order is being watched and when it ends. Finished
 * actions go through StopAction, which keeps player_target, so the pet returns to its player after
 * a short idle. Two custom values in PlayerData carry it between scenes: a lasting one for having
 * followed, and one that GoAlong sets and OnStart consumes.
 */
#include "game/creatures/Pet.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/core/PlayerData.h"
#include "game/core/TheGame.h"
#include "game/player/PhysicsTool.h"
#include "game/creatures/Character.h"
#include "game/creatures/CreatureMath.h"
#include "game/creatures/CreatureView.h"
#include "game/player/PlayerCharacter.h"
#include "game/world/DigSpot.h"
#include "game/world/Destructible.h"
#include "game/world/Selectable.h"

namespace tw {

// After the Character (0), whose events it listens to.
TW_REGISTER_COMPONENT(Pet, 5)

namespace {

using creature_math::kUp;

constexpr float kArrival = 0.11f;
constexpr float kIdleWait = 2.0f;
constexpr float kPetDuration = 2.0f;
constexpr float kTooHigh = 10.0f;  // a target this far above is out of a pet's reach
constexpr float kArriveDistance = 1.5f;  // from the player it came through a gate with
constexpr float kArriveSearch = 2.0f;
constexpr float kArriveRoom = 0.35f;

// The few dig spots, rather than a search through the components of every selectable near.
bool IsDigSpot(const Selectable& s) {
  for (const DigSpot* spot : DigSpot::GetAll())
    if (&spot->object() == &s.object()) return true;
  return false;
}

}  // namespace

// ---- orders -------------------------------------------------------------------------------------

void Pet::ChangeState(PetState new_state) {
  // Restarting the timer here lets each state measure its limits from its own beginning. Targets
  // and a running dig routine are left alone; clearing those is StopAction's work.
  state = new_state;
  state_timer = 0.0f;
}

// Ends whatever is under way and leaves the pet Idle, so a caller wanting another state must set
// it afterwards. Since player_target survives, UpdateIdle resumes following once kIdleWait has
// passed.
void Pet::StopAction() {
  if (Character* c = character.Get()) c->Stop();
  ChangeState(PetState::Idle);
  attack_target.Reset();
  action_target.Reset();
  force_action = false;
  dig_started_ = false;
  dig_done_ = false;
  dig_routine_.Stop();
}

// The player becomes the one to follow: when kPetDuration is over, OnFrame moves straight on to
// Follow. The saved follow mark is not written on this path, as StartFollowing does that.
void Pet::PetPet(PlayerCharacter* player) {
  if (!player) return;
  StopAction();
  player_target = player;
  ChangeState(PetState::Pet);
  creature_view::Trigger(animator.Get(), "Pet");
}

// An outside order, so neither can_attack nor the target's attack_group is consulted. Setting
// force_action makes UpdateAttack ignore its time and distance limits.
void Pet::AttackTarget(Destructible* target) {
  if (!target) return;
  attack_target = target;
  ChangeState(PetState::Attack);
  force_action = true;
  if (Character* c = character.Get()) c->Attack(target);
}

void Pet::MoveToTarget(glm::vec3 pos) {
  ChangeState(PetState::MoveTo);
  force_action = true;
  if (Character* c = character.Get()) {
    c->ClearTargets();
    c->MoveTo(pos);
  }
}

// ---- queries ------------------------------------------------------------------------------------

bool Pet::PlayerIsFar(float distance) const {
  // False when there is no player at all, so callers that need one must test player_target
  // themselves.
  const PlayerCharacter* p = player_target.Get();
  return p && glm::distance(p->GetPosition(), transform().GetPosition()) > distance;
}

bool Pet::IsDead() const {
  const Character* c = character.Get();
  return state == PetState::Dead || (c && c->IsDead());
}

bool Pet::IsMoving() const {
  const Character* c = character.Get();
  return c && c->IsMoving();
}

const std::string& Pet::GetUID() const {
  // The return is a reference, so the empty result needs a string that outlives the call. Callers
  // take an empty uid to mean there is no key to save under.
  static const std::string kNone;
  const Character* c = character.Get();
  return c ? c->GetUID() : kNone;
}

// ---- every frame --------------------------------------------------------------------------------

void Pet::OnFrame() {
  // Returning before the timer advances means a pause does not use up any state's time, and a
  // pending arrival waits for play to resume.
  if (creature_view::GamePaused() || IsDead()) return;
  if (arriving_) {
    // Cleared before looking for the player, so arrival is tried once even if none is found.
    arriving_ = false;
    if (PlayerCharacter* player = PlayerCharacter::GetFirst()) ArriveBeside(*player);
  }
  state_timer += runtime().time.delta_time;
  switch (state) {
    case PetState::Idle:
      UpdateIdle();
      break;
    case PetState::Follow:
      UpdateFollow();
      break;
    case PetState::Dig:
      UpdateDig();
      break;
    case PetState::Attack:
      UpdateAttack();
      break;
    case PetState::MoveTo:
      if (const Character* c = character.Get(); c && c->HasReachedMoveTarget(kArrival)) StopAction();
      break;
    case PetState::Pet:
      if (state_timer > kPetDuration) ChangeState(player_target ? PetState::Follow : PetState::Idle);
      break;
    case PetState::Dead:
      break;
  }
  creature_view::EnableAnimator(animator.Get(), nullptr);
  // Written after the switch, so an order given or ended in this frame is already counted.
  creature_view::SetBool(animator.Get(), "Move", IsMoving());
}

void Pet::UpdateIdle() {
  if (state_timer <= kIdleWait) return;
  if (player_target) {
    ChangeState(PetState::Follow);
    UpdateFollow();
    return;
  }
  const glm::vec3 pos = transform().GetPosition();
  // A pet with the saved mark takes the first player listed, at any distance; one without it needs
  // a player strictly within detect_range.
  const bool followed = FollowedBefore();
  for (PlayerCharacter* player : PlayerCharacter::GetAll()) {
    if (!player) continue;
    if (followed) {
      StartFollowing(player);
      return;
    }
    if (glm::distance(player->GetPosition(), pos) < detect_range) StartFollowing(player);
  }
}

void Pet::StartFollowing(PlayerCharacter* player) {
  // Must come before the two assignments below, because it resets the state to Idle.
  StopAction();
  player_target = player;
  ChangeState(PetState::Follow);
  const std::string& uid = GetUID();
  if (PlayerData* pdata = PlayerData::Get(); pdata && !uid.empty()) pdata->SetCustomValue(uid + kFollowSuffix, 1);
}

bool Pet::FollowedBefore() const {
  const std::string& uid = GetUID();
  const PlayerData* pdata = PlayerData::Get();
  return pdata && !uid.empty() && pdata->GetCustomValue(uid + kFollowSuffix) > 0;
}

// With the default ranges of 3 and 5, a resting pet 4 from its player is told to follow and also
// looks for something to do; at 6 it just follows. The IsMoving test avoids giving the follow
// order again while it walks.
void Pet::UpdateFollow() {
  Character* c = character.Get();
  PlayerCharacter* player = player_target.Get();
  if (!c || !player) return;
  if (!c->IsMoving() && PlayerIsFar(follow_range)) c->Follow(&player->object());
  if (!PlayerIsFar(detect_range)) FindAction();
}

// The first active selectable near it, in list order, that it may go for.
void Pet::FindAction() {
  if (!can_attack && !can_dig) return;
  Character* c = character.Get();
  const glm::vec3 pos = transform().GetPosition();
  const Selectable* self = c ? c->GetSelectable() : nullptr;
  // The first match wins, not the nearest. Attack is tested before digging for the same
  // selectable, but a dig spot listed earlier still beats an enemy listed later.
  for (Selectable* s : Selectable::GetAllActive()) {
    if (!s || s == self || glm::distance(s->GetPosition(), pos) >= detect_range) continue;
    Destructible* d = s->GetDestructible();
    if (can_attack && d && d->attack_group == AttackGroup::Enemy && !d->required_item && d->CanBeAttacked()) {
      attack_target = d;
      ChangeState(PetState::Attack);
      if (c) c->Attack(d);
      return;
    }
    if (can_dig && IsDigSpot(*s)) {
      action_target = &s->object();
      dig_started_ = false;
      ChangeState(PetState::Dig);
      if (c) {
        c->ClearTargets();
        c->MoveTo(s->GetPosition());
      }
      return;
    }
  }
}

void Pet::UpdateDig() {
  engine::Object* spot = action_target.Get();
  Character* c = character.Get();
  // Covers a spot that vanished during the walk as well as the routine's finished signal.
  if (!spot || !c || dig_done_) {
    StopAction();
    return;
  }
  // The dig_started_ flag keeps later frames within reach from starting a second routine.
  if (!dig_started_ && glm::distance(spot->transform.GetPosition(), transform().GetPosition()) < kDigReach) {
    dig_started_ = true;
    c->Stop();
    c->FaceTorward(spot->transform.GetPosition());
    creature_view::Trigger(animator.Get(), "Dig");
    dig_routine_ = StartRoutine(DigRoutine(engine::Ref<engine::Object>(spot)));
  }
  // The timer has run since the Dig state began, so walk and dig share the limit: with a delay of
  // 1 second, the walk may take about 9 of the 10.
  if (state == PetState::Dig && state_timer > kDigGiveUp) StopAction();
}

// The Ref is taken by value so that it lives in the coroutine's frame and can be checked again
// after the wait, when a plain pointer might no longer be valid.
engine::Routine Pet::DigRoutine(engine::Ref<engine::Object> spot) {
  co_await engine::WaitSeconds{kDigDelay};
  // The player may have dug it up first: then there is nothing left to dig.
  if (engine::Object* o = spot.Get())
    if (DigSpot* dig = o->GetComponent<DigSpot>()) dig->Dig();
  dig_done_ = true;  // the next frame ends the action, outside this routine
}

void Pet::UpdateAttack() {
  const Destructible* target = attack_target.Get();
  if (!target || target->IsDead()) {
    StopAction();
    return;
  }
  const glm::vec3 pos = transform().GetPosition();
  const glm::vec3 tpos = target->GetPosition();
  // By default a self-chosen fight is kept up for 10 seconds whatever the distances. After that it
  // ends if the target is more than 5 away or the player more than 10.
  if (!force_action && state_timer > action_duration &&
      (glm::distance(tpos, pos) > detect_range || PlayerIsFar(2.0f * detect_range))) {
    StopAction();
    return;
  }
  // Applies to ordered attacks too, and just upwards: a target far below does not end the attack.
  if (tpos.y - pos.y > kTooHigh) StopAction();
}

// ---- through a gate ------------------------------------------------------------------------------

void Pet::GoAlong(const std::string& scene) {
  Character* c = character.Get();
  PlayerData* pdata = PlayerData::Get();
  const std::string& uid = GetUID();
  // player_target is tested separately because PlayerIsFar answers false without a player.
  if (!c || !pdata || uid.empty() || IsDead() || !player_target || PlayerIsFar(kTravelRange)) return;
  c->MoveToScene(scene);
  pdata->SetCustomValue(uid + kTravelSuffix, 1);
}

// Behind the player, else at a side or ahead: the first spot with ground and room for it.
void Pet::ArriveBeside(PlayerCharacter& player) {
  Character* c = character.Get();
  if (!c) return;
  const engine::Transform& t = player.transform();
  const glm::vec3 at = t.GetPosition();
  glm::vec3 ahead = t.Forward();
  ahead.y = 0.0f;
  // A player looking straight up or down leaves no flat direction to normalise, so +z stands in.
  ahead = glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : glm::vec3(0.0f, 0.0f, 1.0f);
  // A quarter turn on the ground plane: ahead (0, 0, 1) gives right (1, 0, 0).
  const glm::vec3 right(ahead.z, 0.0f, -ahead.x);
  const glm::vec3 ways[] = {-ahead, right, -right, ahead};
  // Stays the player's own position if all four ways fail.
  glm::vec3 spot = at;
  for (const glm::vec3& way : ways) {
    glm::vec3 ground;
    if (!PhysicsTool::FindGroundPosition(at + way * kArriveDistance, kArriveSearch, c->ground_layer, ground)) continue;
    bool room = true;
    // The centre is 0.35 * 1.5 = 0.525 above the ground, so the sphere's lowest point is 0.175 up
    // and level ground does not count as an obstacle. The pet's own colliders are ignored.
    for (engine::Collider* col : engine::Physics::OverlapSphere(ground + kUp * kArriveRoom * 1.5f, kArriveRoom))
      if (!col->transform().IsChildOf(transform())) room = false;
    if (!room) continue;
    spot = ground;
    break;
  }
  c->PlaceAt(spot);
  c->FaceTorward(at);
  StartFollowing(&player);
}

// ---- lifecycle ----------------------------------------------------------------------------------

void Pet::OnCreate() {
  engine::Object& self = object();
  character = self.GetComponent<Character>();
  destruct = self.GetComponent<Destructible>();
  animator = self.GetComponentInChildren<engine::Animator>(true);
  start_pos = transform().GetPosition();
  if (Character* c = character.Get())
    c->onAttack.Add(this, [this] {
      creature_view::Trigger(animator.Get(), "Attack");
      onAttack.Invoke();
    });
  if (Destructible* d = destruct.Get()) {
    d->onDamaged.Add(this, [this] {
      if (!IsDead()) onDamaged.Invoke();
    });
    d->onDeath.Add(this, [this] {
      // Set before the event goes out, so listeners to onDeath already find IsDead true.
      ChangeState(PetState::Dead);
      creature_view::Trigger(animator.Get(), "Death");
      onDeath.Invoke();
    });
  }
  creature_view::TurnRandomly(character.Get());
  TheGame::beforeChangeScene.Add(this, [this](const std::string& scene) { GoAlong(scene); });
}

void Pet::OnStart() {
  PlayerData* pdata = PlayerData::Get();
  const std::string& uid = GetUID();
  // The scene's own copy of a pet that went off with the player is on its way out: not it.
  if (!pdata || uid.empty() || IsDead() || pdata->GetCustomValue(uid + kTravelSuffix) == 0) return;
  // Removed as soon as it is read, so a later load of the scene does not repeat the arrival.
  pdata->RemoveCustomValue(uid + kTravelSuffix);
  // On its first frame, once everything has started and the players stand at the gate.
  arriving_ = true;
}

}  // namespace tw
