// The player's timed actions, interaction with world objects, pointer handlers, sleeping and
// fishing (the movement half of PlayerCharacter is in PlayerCharacter.cpp).
#include <glm/geometric.hpp>

#include "engine/assets/Instantiate.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/content/AssetData.h"
#include "game/core/TheGame.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterHooks.h"
#include "game/player/PlayerPointer.h"
#include "game/world/Selectable.h"

namespace tw {

namespace {

// How far the action and attack buttons look for something to do.
constexpr float kButtonRange = 4.0f;
// A progress action this short shows no ring.
constexpr float kRingMinDuration = 0.1f;
constexpr float kCastDuration = 0.4f;
constexpr float kFishStep = 0.02f;
constexpr float kFishTime = 3.0f;

bool InBuildMode(PlayerCharacter& c) {
  auto& hook = PlayerCharacterHooks::Get().is_build_mode;
  return hook && hook(c);
}

void CancelCrafting(PlayerCharacter& c) {
  if (auto& hook = PlayerCharacterHooks::Get().cancel_crafting) hook(c);
}

}  // namespace

// ---- timed actions ----------------------------------------------------------------------------

engine::Routine PlayerCharacter::ActionRoutine(float duration, Callback callback) {
  is_action = true;
  co_await engine::WaitSeconds{duration};
  is_action = false;
  if (callback) callback();
}

void PlayerCharacter::TriggerAction(float duration, Callback callback) {
  if (is_action) return;
  action_routine = StartRoutine(ActionRoutine(duration, std::move(callback)));
  can_cancel_action = false;
}

void PlayerCharacter::TriggerProgressAction(float duration, Callback callback) {
  if (is_action) return;
  const AssetData* assets = AssetData::Get();
  if (duration > kRingMinDuration && assets && assets->action_progress) {
    engine::Object* ring = engine::Instantiate(assets->action_progress, &object());
    action_progress = engine::Ref<engine::Object>(ring);
    auto& set_duration = PlayerCharacterHooks::Get().set_progress_duration;
    if (ring && set_duration) set_duration(*ring, duration);
  }
  action_routine = StartRoutine(ActionRoutine(duration, std::move(callback)));
  can_cancel_action = true;
  StopMove();
}

void PlayerCharacter::CancelAction() {
  action_routine.Stop();
  if (action_progress) runtime().Destroy(*action_progress);
  is_action = false;
  is_fishing = false;
}

void PlayerCharacter::SetDoingAction(bool action) {
  is_action = action;
  can_cancel_action = false;
}

void PlayerCharacter::TriggerAnim(const std::string& anim, glm::vec3 face_at, float duration) {
  FaceTorward(face_at);
  onTriggerAnim.Invoke(anim, duration);
}

void PlayerCharacter::FaceTorward(glm::vec3 pos) {
  glm::vec3 d = pos - transform().GetPosition();
  d.y = 0.0f;
  if (glm::length(d) > 0.01f) facing = glm::normalize(d);
}

// ---- interaction ------------------------------------------------------------------------------

void PlayerCharacter::InteractWith(Selectable* selectable, glm::vec3 pos) {
  const bool usable = selectable && selectable->CanBeInteracted();
  auto_move_select = engine::Ref<Selectable>(usable ? selectable : nullptr);
  // Large objects are walked to where they were clicked, not to their middle.
  const glm::vec3 target =
      usable && selectable->type != SelectableType::InteractSurface ? selectable->GetPosition() : pos;
  auto_move_target = target;
  auto_move_target_next = target;
  auto_move = true;
  auto_move_drop = -1;
  auto_move_drop_inventory = nullptr;
  auto_move_timer = 0.0f;
  calculating_path = false;
  path_found = false;
  auto_move_attack.Reset();
  CancelCrafting(*this);
  CalculateNavmesh();
}

void PlayerCharacter::InteractWithNearest() {
  const glm::vec3 pos = transform().GetPosition();
  if (Selectable* nearest = Selectable::GetNearestAutoInteract(pos, kButtonRange))
    InteractWith(nearest, nearest->GetClosestInteractPoint(pos));
}

void PlayerCharacter::Attack(engine::Ref<Destructible> target) {
  PlayerCharacterHooks& hooks = PlayerCharacterHooks::Get();
  if (!hooks.can_attack_target || !hooks.can_attack_target(*this, target.Get())) return;
  engine::Object* target_object = target && hooks.destructible_object ? hooks.destructible_object(*target) : nullptr;
  const glm::vec3 target_pos = target_object ? target_object->transform.GetPosition() : transform().GetPosition();
  auto_move = true;
  auto_move_select.Reset();
  auto_move_attack = target;
  auto_move_target = target_pos;
  auto_move_target_next = target_pos;
  auto_move_drop = -1;
  auto_move_drop_inventory = nullptr;
  auto_move_timer = 0.0f;
  calculating_path = false;
  path_found = false;
  CancelCrafting(*this);
  CalculateNavmesh();
}

void PlayerCharacter::AttackNearest() {
  PlayerCharacterHooks& hooks = PlayerCharacterHooks::Get();
  engine::Ref<Destructible> target;
  if (hooks.nearest_auto_attack) target = hooks.nearest_auto_attack(*this, transform().GetPosition(), kButtonRange);
  if (hooks.has_ranged_projectile && hooks.has_ranged_projectile(*this)) {
    // A loaded ranged weapon shoots straight ahead, target or not.
    if (hooks.attack_no_target) hooks.attack_no_target(*this);
  } else if (target) {
    Attack(target);
  }
}

void PlayerCharacter::AttackRanged() {
  if (auto& hook = PlayerCharacterHooks::Get().attack_no_target) hook(*this);
}

bool PlayerCharacter::IsNearGroup(const GroupData* group) {
  const glm::vec3 pos = transform().GetPosition();
  Selectable* nearest = Selectable::GetNearestGroup(group, pos, 999.0f);
  return nearest && nearest->IsInUseRange(pos);
}

void PlayerCharacter::Kill() {
  if (auto& hook = PlayerCharacterHooks::Get().kill) hook(*this);
}

// ---- pointer handlers -------------------------------------------------------------------------

void PlayerCharacter::SubscribePointer() { PlayerPointer::Subscribe(*this); }

void PlayerCharacter::OnClickFloor(glm::vec3 pos) {
  if (!controls_enabled) return;
  PlayerCharacterHooks& hooks = PlayerCharacterHooks::Get();
  if (is_action && can_cancel_action) CancelAction();
  if (hooks.clicked_build && hooks.clicked_build(*this)) CancelCrafting(*this);
  if (!InBuildMode(*this)) {
    MoveTo(pos);
    // With an item slot selected in the HUD, the walk drops that item where it arrives.
    auto_move_drop = hooks.selected_slot_index ? hooks.selected_slot_index(player_id) : -1;
    auto_move_drop_inventory = hooks.selected_slot_inventory ? hooks.selected_slot_inventory(player_id) : nullptr;
  } else if (!TheGame::IsMobile()) {
    // On a touch device the build is placed on release instead.
    if (hooks.try_build_at) hooks.try_build_at(*this, pos);
  }
}

void PlayerCharacter::OnClickObject(Selectable* selectable, glm::vec3 pos) {
  if (!controls_enabled || !selectable) return;
  if (InBuildMode(*this)) {
    OnClickFloor(pos);
    return;
  }
  if (is_action && can_cancel_action) CancelAction();
  engine::Ref<Selectable> select(selectable);
  select->Select();
  if (!select) return;  // a handler of onSelect removed it
  auto& can_auto_attack = PlayerCharacterHooks::Get().can_auto_attack;
  if (select->destruct && can_auto_attack && can_auto_attack(*this, select->destruct.Get()))
    Attack(select->destruct);
  else
    InteractWith(select.Get(), pos);
}

void PlayerCharacter::OnMouseHold(glm::vec3 pos) {
  auto& has_buildable = PlayerCharacterHooks::Get().has_buildable;
  if (!controls_enabled || TheGame::IsMobile() || (has_buildable && has_buildable(*this)) || auto_move_select ||
      auto_move_attack)
    return;
  auto_move_target = pos;
  auto_move_target_next = pos;
  calculating_path = false;
  path_found = false;
  auto_move = true;
  auto_move_select.Reset();
  auto_move_attack.Reset();
  auto_move_drop = -1;
  auto_move_drop_inventory = nullptr;
}

void PlayerCharacter::OnMouseRelease(glm::vec3 pos) {
  if (!TheGame::IsMobile()) return;
  if (auto& try_build = PlayerCharacterHooks::Get().try_build_at) try_build(*this, pos);
}

void PlayerCharacter::OnClick(glm::vec3 /*pos*/) {}

void PlayerCharacter::OnRightClick(glm::vec3 /*pos*/) {}

// ---- sleeping ---------------------------------------------------------------------------------

void PlayerCharacter::Sleep(const ActionSleep* target) {
  if (is_sleep) return;
  sleep_target = target;
  auto_move = false;
  is_sleep = true;
  auto_move_attack.Reset();
  auto& mult = PlayerCharacterHooks::Get().sleep_speed_mult;
  if (TheGame* game = TheGame::Get()) game->speed_multiplier = target && mult ? mult(*target) : 1.0f;
}

void PlayerCharacter::StopSleep() {
  if (!is_sleep) return;
  is_sleep = false;
  sleep_target = nullptr;
  if (TheGame* game = TheGame::Get()) game->speed_multiplier = 1.0f;
}

// ---- fishing ----------------------------------------------------------------------------------

void PlayerCharacter::FishItem(engine::Ref<ItemProvider> source, int quantity) {
  // A cast asked for during another action would never start its routine and leave the body
  // marked as fishing, so it is refused like the other triggers.
  if (is_action || !source) return;
  PlayerCharacterHooks& hooks = PlayerCharacterHooks::Get();
  if (!hooks.provider_has_item || !hooks.provider_has_item(*source)) return;
  const ItemData* item = hooks.provider_item ? hooks.provider_item(*source) : nullptr;
  if (!hooks.can_take_item || !hooks.can_take_item(*this, item, quantity)) return;
  is_fishing = true;
  if (engine::Object* o = hooks.provider_object ? hooks.provider_object(*source) : nullptr)
    FaceTorward(o->transform.GetPosition());
  TriggerAction(kCastDuration,
                [this, source, quantity] { action_routine = StartRoutine(FishRoutine(source, quantity)); });
}

engine::Routine PlayerCharacter::FishRoutine(engine::Ref<ItemProvider> source, int quantity) {
  is_fishing = true;
  float counter = 0.0f;
  while (is_fishing && counter < kFishTime) {
    co_await engine::WaitSeconds{kFishStep};
    // A fixed amount per wait, not the time that passed.
    counter += kFishStep;
    if (IsMoving()) is_fishing = false;
  }
  PlayerCharacterHooks& hooks = PlayerCharacterHooks::Get();
  if (is_fishing && source) {
    const ItemData* item = hooks.provider_item ? hooks.provider_item(*source) : nullptr;
    if (hooks.provider_remove_item) hooks.provider_remove_item(*source);
    if (hooks.gain_item) hooks.gain_item(*this, item, quantity);
  }
  is_fishing = false;
}

}  // namespace tw
