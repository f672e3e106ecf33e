// The player's timed actions, interaction with world objects, pointer handlers, sleeping and
// fishing (the movement half of PlayerCharacter is in PlayerCharacter.cpp).
#include <glm/geometric.hpp>

#include "engine/assets/Instantiate.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/actions/ActionSleep.h"
#include "game/content/AssetData.h"
#include "game/core/TheGame.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterCombat.h"
#include "game/player/PlayerCharacterCraft.h"
#include "game/player/PlayerCharacterInventory.h"
#include "game/player/PlayerCharacterRow.h"
#include "game/player/PlayerPointer.h"
#include "game/ui/ActionProgress.h"
#include "game/ui/PlayerUI.h"
#include "game/world/Destructible.h"
#include "game/world/ItemProvider.h"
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
constexpr float kGetUpMargin = 0.15f;  // between the bed's side and the body getting up

// Build mode, a clicked build, a build preview and the crafting a walk cancels are the player's
// crafting's; a body without it never builds.
bool InBuildMode(const PlayerCharacter& p) { return p.Crafting() && p.Crafting()->IsBuildMode(); }
bool ClickedBuild(const PlayerCharacter& p) { return p.Crafting() && p.Crafting()->ClickedBuild(); }
bool HasBuildPreview(const PlayerCharacter& p) { return p.Crafting() && p.Crafting()->GetCurrentBuildable(); }
void CancelCrafting(PlayerCharacter& p) {
  if (PlayerCharacterCraft* craft = p.Crafting()) craft->CancelCrafting();
}
void TryBuildAt(PlayerCharacter& p, glm::vec3 pos) {
  if (PlayerCharacterCraft* craft = p.Crafting()) craft->TryBuildAt(pos);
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
    if (ActionProgress* progress = ring ? ring->GetComponentInChildren<ActionProgress>() : nullptr)
      progress->duration = duration;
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

// The walk to the target; the combat component strikes once it is in reach.
void PlayerCharacter::Attack(engine::Ref<Destructible> target) {
  const PlayerCharacterCombat* combat = Combat();
  if (!combat || !combat->CanAttack(target.Get())) return;
  auto_move = true;
  auto_move_select.Reset();
  auto_move_attack = target;
  auto_move_target = target->GetPosition();
  auto_move_target_next = auto_move_target;
  auto_move_drop = -1;
  auto_move_drop_inventory = nullptr;
  auto_move_timer = 0.0f;
  calculating_path = false;
  path_found = false;
  CancelCrafting(*this);
  CalculateNavmesh();
}

// With a bow and arrows the button shoots straight ahead, target or not.
void PlayerCharacter::AttackNearest() {
  PlayerCharacterCombat* combat = Combat();
  if (!combat) return;
  Destructible* target = Destructible::GetNearestAutoAttack(this, transform().GetPosition(), kButtonRange);
  if (combat->HasRangedProjectile())
    combat->DoAttackNoTarget();
  else if (target)
    Attack(engine::Ref<Destructible>(target));
}

void PlayerCharacter::AttackRanged() {
  if (PlayerCharacterCombat* combat = Combat()) combat->DoAttackNoTarget();
}

bool PlayerCharacter::IsNearGroup(const GroupData* group) {
  const glm::vec3 pos = transform().GetPosition();
  Selectable* nearest = Selectable::GetNearestGroup(group, pos, 999.0f);
  return nearest && nearest->IsInUseRange(pos);
}

void PlayerCharacter::Kill() {
  if (PlayerCharacterCombat* combat = Combat()) combat->Kill();
}

// ---- pointer handlers -------------------------------------------------------------------------

void PlayerCharacter::SubscribePointer() { PlayerPointer::Subscribe(*this); }

// While riding, clicks and holds steer the mount (AnimalRide), not the rider.
void PlayerCharacter::OnClickFloor(glm::vec3 pos) {
  if (!controls_enabled || is_riding) return;
  if (is_action && can_cancel_action) CancelAction();
  if (ClickedBuild(*this)) CancelCrafting(*this);
  if (!InBuildMode(*this)) {
    MoveTo(pos);
    // With an item slot selected in the HUD, the walk drops that item where it arrives.
    const PlayerUI* hud = PlayerUI::Get(player_id);
    auto_move_drop = hud ? hud->GetSelectedSlotIndex() : -1;
    auto_move_drop_inventory = hud ? hud->GetSelectedSlotInventory() : nullptr;
  } else if (!TheGame::IsMobile()) {
    // On a touch device the build is placed on release instead.
    TryBuildAt(*this, pos);
  }
}

void PlayerCharacter::OnClickObject(Selectable* selectable, glm::vec3 pos) {
  if (!controls_enabled || !selectable || is_riding) return;
  if (InBuildMode(*this)) {
    OnClickFloor(pos);
    return;
  }
  if (is_action && can_cancel_action) CancelAction();
  engine::Ref<Selectable> select(selectable);
  select->Select();
  if (!select) return;  // a handler of onSelect removed it
  // A tree with the axe in hand, an enemy, or a thing with nothing to use on it is attacked.
  const PlayerCharacterCombat* combat = Combat();
  if (Destructible* destruct = select->GetDestructible(); destruct && combat && combat->CanAutoAttack(destruct))
    Attack(engine::Ref<Destructible>(destruct));
  else
    InteractWith(select.Get(), pos);
}

void PlayerCharacter::OnMouseHold(glm::vec3 pos) {
  if (!controls_enabled || is_riding || TheGame::IsMobile() || HasBuildPreview(*this) || auto_move_select ||
      auto_move_attack)
    return;
  // A row being farmed walks from tile to tile, not after the pointer.
  if (const PlayerCharacterRow* row = GetComponent<PlayerCharacterRow>(); row && row->IsActive()) return;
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
  if (TheGame::IsMobile()) TryBuildAt(*this, pos);
}

void PlayerCharacter::OnClick(glm::vec3 /*pos*/) {}

void PlayerCharacter::OnRightClick(glm::vec3 /*pos*/) {}

// ---- sleeping ---------------------------------------------------------------------------------

void PlayerCharacter::Sleep(const ActionSleep* target, engine::Object* bed) {
  if (is_sleep) return;
  sleep_target = target;
  sleep_bed = bed;
  auto_move = false;
  is_sleep = true;
  auto_move_attack.Reset();
  if (TheGame* game = TheGame::Get()) game->speed_multiplier = target ? target->sleep_speed_mult : 1.0f;
}

void PlayerCharacter::StopSleep() {
  if (!is_sleep) return;
  is_sleep = false;
  sleep_target = nullptr;
  if (TheGame* game = TheGame::Get()) game->speed_multiplier = 1.0f;
  if (engine::Object* bed = sleep_bed.Get()) GetUpBeside(*bed);
  sleep_bed.Reset();
}

// Onto the floor by the bed, not left standing on its top: a long side first, then the foot,
// then the head end; with no room anywhere the sleeper stays where it lay.
void PlayerCharacter::GetUpBeside(const engine::Object& bed) {
  const engine::Transform& t = bed.transform;
  glm::vec3 half(0.5f);
  glm::vec3 centre(0.0f);
  if (const auto* box = bed.GetComponent<engine::BoxCollider>()) {
    half = box->size * 0.5f;
    centre = box->center;
  }
  const float reach = (collide ? collide->radius : 0.5f) + kGetUpMargin;
  const glm::vec3 ways[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
  const glm::vec3 from = t.GetPosition();
  for (const glm::vec3& way : ways) {
    const glm::vec3 local = glm::vec3(centre.x, 0.0f, centre.z) + way * (glm::dot(glm::abs(way), half) + reach);
    glm::vec3 ground;
    if (!FindRoomToStand(from, t.TransformPoint(local), t, ground)) continue;
    transform().SetPosition(ground);
    if (rigid) rigid->SetVelocity(glm::vec3(0.0f));
    return;
  }
}

// ---- fishing ----------------------------------------------------------------------------------

void PlayerCharacter::FishItem(engine::Ref<ItemProvider> source, int quantity) {
  // A cast asked for during another action would never start its routine and leave the body
  // marked as fishing, so it is refused like the other triggers.
  if (is_action || !source || !source->HasItem()) return;
  const PlayerCharacterInventory* items = Inventory();
  if (!items || !items->CanTakeItem(source->item, quantity)) return;
  is_fishing = true;
  FaceTorward(source->GetPosition());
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
  // A spot fished empty meanwhile gives nothing.
  if (ItemProvider* spot = source.Get(); is_fishing && spot && spot->HasItem()) {
    spot->RemoveItem();
    if (PlayerCharacterInventory* items = Inventory()) items->GainItem(spot->item, quantity);
  }
  is_fishing = false;
}

}  // namespace tw
