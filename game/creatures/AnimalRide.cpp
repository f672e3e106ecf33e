/*
 * Turns player input into movement of a mount's Character. The rider reference is the switch:
 * SetRider fills it, StopRide empties it, and steering does nothing while it is empty. Keys and
 * the joystick are read every frame in OnFrame, while pointer clicks and holds arrive through
 * handlers added in OnStart. The two ride calls form a pair, since they swap the Character's
 * move_speed and turn the animal's own behaviour off and on again.
 */
#include "game/creatures/AnimalRide.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/controls/PlayerControls.h"
#include "game/controls/PlayerControlsMouse.h"
#include "game/core/TheGame.h"
#include "game/creatures/AnimalLivestock.h"
#include "game/creatures/AnimalWild.h"
#include "game/creatures/Character.h"
#include "game/creatures/CreatureView.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerPointer.h"
#include "game/world/RegistryQueries.h"
#include "game/world/Selectable.h"

namespace tw {

// After the Character (0) and the behaviours it switches (5).
TW_REGISTER_COMPONENT(AnimalRide, 10)

namespace {

constexpr float kSteerDeadZone = 0.1f;

// The constant exists so that its initialiser runs at program start and adds the hook. The list is
// static, so it would otherwise keep its entries past the runtime's shutdown.
const bool kInstalled = [] {
  engine::Runtime::AddShutdownHook([] { AnimalRide::animal_list.Clear(); });
  return true;
}();

}  // namespace

void AnimalRide::SetBehaviourEnabled(bool enabled) {
  if (AnimalWild* w = wild.Get()) w->SetEnabled(enabled);
  if (AnimalLivestock* l = livestock.Get()) l->SetEnabled(enabled);
}

void AnimalRide::SetRider(PlayerCharacter* player) {
  // A mount that already has a rider ignores a second one; StopRide has to come first.
  if (rider || !player) return;
  rider = player;
  if (Character* c = character.Get()) {
    c->move_speed = ride_speed;
    c->Stop();
  }
  // AnimalWild::OnFrame writes move_speed each frame, so left running it would replace the
  // ride_speed set above and give orders against the rider's.
  SetBehaviourEnabled(false);
}

void AnimalRide::StopRide() {
  // Without a rider this does nothing, so a stray call neither stops the animal nor switches its
  // behaviours on.
  if (!rider) return;
  rider.Reset();
  if (Character* c = character.Get()) c->move_speed = regular_speed;
  StopMove();
  SetBehaviourEnabled(true);
}

void AnimalRide::StopMove() {
  if (Character* c = character.Get()) c->Stop();
  // OnFrame leaves these flags alone while the game is paused or the animal is dead, so they are
  // cleared here at once.
  creature_view::SetBool(animator.Get(), "Move", false);
  creature_view::SetBool(animator.Get(), "Run", false);
}

bool AnimalRide::IsDead() const {
  const Character* c = character.Get();
  // A mount without a Character counts as dead. That keeps it out of GetNearest and lets OnFrame
  // use the Character without a null check of its own.
  return !c || c->IsDead();
}

bool AnimalRide::IsMoving() const {
  const Character* c = character.Get();
  return c && c->IsMoving();
}

glm::vec3 AnimalRide::GetMove() const {
  const Character* c = character.Get();
  return c ? c->GetMove() : glm::vec3(0.0f);
}

glm::vec3 AnimalRide::GetFacing() const {
  const Character* c = character.Get();
  return c ? c->GetFacing() : transform().Forward();
}

glm::vec3 AnimalRide::GetPosition() const { return transform().GetPosition(); }

glm::vec3 AnimalRide::GetRidePosition() const {
  const engine::Object* root = ride_root.Get();
  return root ? root->transform.GetPosition() : GetPosition();
}

AnimalRide* AnimalRide::GetNearest(glm::vec3 pos, float range) {
  return NearestIn(animal_list, pos, range, [](const AnimalRide& r) { return !r.IsDead(); });
}

// ---- steering -----------------------------------------------------------------------------------

void AnimalRide::OnFrame() {
  if (creature_view::GamePaused() || IsDead()) return;
  Character* c = character.Get();
  if (PlayerCharacter* player = rider.Get()) {
    const glm::quat cam = PlayerPointer::CameraRotation();
    const PlayerControls* controls = PlayerControls::Get(player->player_id);
    glm::vec3 dir = controls ? cam * controls->move : glm::vec3(0.0f);
    // An active joystick replaces the key input; the two are not added together.
    if (PlayerPointer::IsJoystickActive()) {
      const glm::vec2 joy = PlayerPointer::GetJoystickDir();
      dir = cam * glm::vec3(joy.x, 0.0f, joy.y);
    }
    // A pitched camera tilts the direction up or down, so the height is dropped. The rest is not
    // normalised again: full forward input under a 60 degree pitch keeps a length of 0.5.
    dir.y = 0.0f;
    const glm::vec3 velocity = dir * ride_speed;
    // The dead zone applies to input times ride_speed. At a ride_speed of 5 an input longer than
    // 0.02 steers, and at 0 none does.
    if (glm::length(velocity) > kSteerDeadZone) c->DirectMoveToward(dir);
  }
  if (engine::Animator* anim = animator.Get(); anim && anim->IsEnabled()) {
    anim->SetBool("Move", c->IsMoving());
    anim->SetBool("Run", c->IsMoving());
  }
}

void AnimalRide::OnClickFloor(glm::vec3 pos) {
  Character* c = character.Get();
  // The handlers stay subscribed when nobody is riding, so the rider check is what keeps ordinary
  // clicks from moving the animal.
  if (!rider || !c || creature_view::GamePaused()) return;
  c->ClearTargets();
  c->MoveTo(pos);
}

void AnimalRide::OnClickObject(Selectable* target, glm::vec3) {
  Character* c = character.Get();
  // A click on the mount itself is ignored, so it does not drop its current order to walk to its
  // own position.
  if (!rider || !c || !target || creature_view::GamePaused() || target == select.Get()) return;
  c->ClearTargets();
  c->MoveTo(target->GetPosition());
}

void AnimalRide::OnHold(glm::vec3 pos) {
  Character* c = character.Get();
  if (!rider || !c || creature_view::GamePaused() || TheGame::IsMobile()) return;
  c->DirectMoveTo(pos);
}

// ---- lifecycle ----------------------------------------------------------------------------------

void AnimalRide::OnCreate() {
  animal_list.Add(this, ride_slot_);
  engine::Object& self = object();
  character = self.GetComponent<Character>();
  select = self.GetComponent<Selectable>();
  animator = self.GetComponentInChildren<engine::Animator>(true);
  wild = self.GetComponent<AnimalWild>();
  livestock = self.GetComponent<AnimalLivestock>();
  // Read before a ride can overwrite move_speed; StopRide puts this value back.
  if (const Character* c = character.Get()) regular_speed = c->move_speed;
}

void AnimalRide::OnStart() {
  if (PlayerControlsMouse* mouse = PlayerControlsMouse::Get()) {
    mouse->onClickFloor.Add(this, [this](glm::vec3 pos) { OnClickFloor(pos); });
    mouse->onClickObject.Add(this, [this](Selectable* s, glm::vec3 pos) { OnClickObject(s, pos); });
    mouse->onHold.Add(this, [this](glm::vec3 pos) { OnHold(pos); });
  }
  if (Character* c = character.Get())
    c->onDeath.Add(this, [this] { creature_view::Trigger(animator.Get(), "Death"); });
}

// ride_slot_ was handed to Add in OnCreate and identifies this entry for removal.
void AnimalRide::OnDestroy() { animal_list.Remove(ride_slot_); }

}  // namespace tw
