#include "game/player/PlayerCharacter.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "game/controls/PlayerControls.h"
#include "game/core/PlayerCharacterData.h"
#include "game/core/PlayerData.h"
#include "game/core/TheGame.h"
#include "game/creatures/AnimalRide.h"
#include "game/player/NavMeshTool.h"
#include "game/player/PhysicsTool.h"
#include "game/player/PlayerCharacterAnim.h"
#include "game/player/PlayerCharacterAttribute.h"
#include "game/player/PlayerCharacterCombat.h"
#include "game/player/PlayerCharacterCraft.h"
#include "game/player/PlayerCharacterInventory.h"
#include "game/player/PlayerCharacterRow.h"
#include "game/player/PlayerPointer.h"
#include "game/ui/KeyControlsUI.h"
#include "game/ui/PlayerUI.h"
#include "game/ui/TheUI.h"
#include "game/world/Buildable.h"
#include "game/world/Destructible.h"
#include "game/world/Selectable.h"

namespace tw {

// After the controls (-50) and the selectables (-30): the body reads this frame's input record.
TW_REGISTER_COMPONENT(PlayerCharacter, -20)

std::vector<PlayerCharacter*> PlayerCharacter::players_list;
engine::Ref<PlayerCharacter> PlayerCharacter::player_first;

namespace {

// The pointer dragged along a row being farmed picks its tiles; it does not steer the body.
bool JoystickSteers(const PlayerCharacter& body) {
  const PlayerCharacterRow* row = body.GetComponent<PlayerCharacterRow>();
  return PlayerPointer::IsJoystickActive() && !(row && row->IsActive() && row->by_pointer);
}

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// A new capsule's size, for a body that has none.
constexpr float kDefaultHeight = 2.0f;
constexpr float kDefaultRadius = 0.5f;
// Corners count as reached this close, measured flat.
constexpr float kCornerReach = 0.2f;
// A tracked object that moved this far from the destination is walked to anew.
constexpr float kTrackedMoved = 1.0f;
constexpr float kStuckMove = 0.02f;
constexpr float kStuckTime = 1.0f;
constexpr float kFloorArrival = 0.35f;
constexpr float kRideReach = 2.0f;        // a mount this close can be got on
// A rider gets down this far beside the mount, or farther where its body is in the way.
constexpr float kDismountSteps[] = {1.2f, 1.7f, 2.2f};
constexpr float kStandClearance = 0.05f;  // room kept round the standing body
constexpr float kStandStepUp = 0.5f;     // the most it gets down onto above where it leaves
constexpr float kStandLift = 0.1f;        // its room starts this far above the ground, clear of its bumps
constexpr const char* kNoRoomToDismount = "No room to get down here";
constexpr float kDismountSearch = 2.0f;   // and finds the ground within this above or below
// A computed slope of exactly the limit must not lose to rounding in acos.
constexpr double kSlopeTolerance = 1e-4;

// Zero for a vector too short to have a direction, as walking code expects.
glm::vec3 SafeNormalize(glm::vec3 v) {
  const float len = glm::length(v);
  return len > 1e-5f ? v / len : glm::vec3(0.0f);
}

glm::vec3 ProjectOnPlane(glm::vec3 v, glm::vec3 normal) {
  const float n2 = glm::dot(normal, normal);
  if (n2 < 1e-12f) return v;
  return v - normal * (glm::dot(v, normal) / n2);
}

double AngleDegrees(glm::vec3 a, glm::vec3 b) {
  const double la = glm::length(a), lb = glm::length(b);
  if (la < 1e-12 || lb < 1e-12) return 0.0;
  const double c = std::clamp(static_cast<double>(glm::dot(a, b)) / (la * lb), -1.0, 1.0);
  return std::acos(c) * 180.0 / 3.14159265358979323846;
}

bool g_reset_registered = false;

}  // namespace

// ---- registry ---------------------------------------------------------------------------------

const std::vector<PlayerCharacter*>& PlayerCharacter::GetAll() { return players_list; }

PlayerCharacter* PlayerCharacter::GetFirst() { return player_first.Get(); }

PlayerCharacter* PlayerCharacter::Get(int id) {
  for (PlayerCharacter* p : players_list)
    if (p->player_id == id) return p;
  return nullptr;
}

PlayerCharacter* PlayerCharacter::GetNearest(glm::vec3 pos, float range) {
  PlayerCharacter* nearest = nullptr;
  float min_dist = range;
  for (PlayerCharacter* p : players_list) {
    const float d = glm::distance(p->GetPosition(), pos);
    if (d < min_dist) {
      min_dist = d;
      nearest = p;
    }
  }
  return nearest;
}

// ---- lifecycle --------------------------------------------------------------------------------

void PlayerCharacter::OnCreate() {
  if (!g_reset_registered) {
    g_reset_registered = true;
    engine::Runtime::AddShutdownHook([] {
      players_list.clear();
      player_first.Reset();
    });
  }
  if (!player_first || player_first->player_id > player_id) player_first = engine::Ref<PlayerCharacter>(this);
  players_list.push_back(this);

  rigid = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
  collide = engine::Ref<engine::CapsuleCollider>(object().GetComponentInChildren<engine::CapsuleCollider>(true));
  character_attr = engine::Ref<PlayerCharacterAttribute>(GetComponent<PlayerCharacterAttribute>());
  character_craft = engine::Ref<PlayerCharacterCraft>(GetComponent<PlayerCharacterCraft>());
  character_combat = engine::Ref<PlayerCharacterCombat>(GetComponent<PlayerCharacterCombat>());
  character_inventory = engine::Ref<PlayerCharacterInventory>(GetComponent<PlayerCharacterInventory>());
  character_anim = engine::Ref<PlayerCharacterAnim>(GetComponent<PlayerCharacterAnim>());
  facing = transform().Forward();
  prev_pos = transform().GetPosition();
  jump_vect = -kUp * fall_speed;

  if (TheGame* game = TheGame::Get()) {
    game->onNewDay.Add(*this, [this] {
      if (!character_attr) return;
      character_attr->ResetAttribute(AttributeType::Health);
      character_attr->ResetAttribute(AttributeType::Energy);
    });
  }
}

void PlayerCharacter::OnStart() {
  SubscribePointer();
  if (player_id < 0)
    spdlog::error("Player ID should be 0 or more: -1 is reserved to indicate neutral (no player)");
}

void PlayerCharacter::OnDestroy() { std::erase(players_list, this); }

// Switching the object off stops its routines (a disabled component keeps them): an action cut
// off that way, ours or a sibling's timed with SetDoingAction, must not leave the body locked
// in it once the object is back. A ride is not a routine and goes on.
void PlayerCharacter::OnDeactivate() {
  if (is_action && !is_riding && !action_routine.IsRunning()) CancelAction();
}

// ---- siblings and records ---------------------------------------------------------------------

PlayerCharacterData* PlayerCharacter::Data() const { return PlayerCharacterData::Get(player_id); }

InventoryData* PlayerCharacter::GetInventoryData() {
  const PlayerCharacterInventory* inventory = Inventory();
  return inventory ? inventory->GetInventoryData() : nullptr;
}

InventoryData* PlayerCharacter::GetEquipData() {
  const PlayerCharacterInventory* inventory = Inventory();
  return inventory ? inventory->GetEquipData() : nullptr;
}

// ---- movement operations ----------------------------------------------------------------------

void PlayerCharacter::MoveTo(glm::vec3 pos) {
  UpdateMoveTo(pos);
  auto_move_timer = 0.0f;
  CalculateNavmesh();
}

void PlayerCharacter::UpdateMoveTo(glm::vec3 pos) {
  auto_move = true;
  auto_move_target = pos;
  auto_move_target_next = pos;
  auto_move_select.Reset();
  auto_move_attack.Reset();
  auto_move_drop_inventory = nullptr;
  auto_move_drop = -1;
  calculating_path = false;
  path_found = false;
}

void PlayerCharacter::StopAutoAction() {
  auto_move = false;
  auto_move_drop_inventory = nullptr;
  auto_move_select.Reset();
  auto_move_attack.Reset();
}

void PlayerCharacter::StopMove() {
  StopAutoAction();
  move = glm::vec3(0.0f);
  if (rigid) rigid->SetVelocity(glm::vec3(0.0f));
}

void PlayerCharacter::Jump() {
  if (jump_timer > 0.0f || !is_grounded || is_action) return;
  jump_vect = kUp * jump_power;
  jump_timer = jump_duration;
  onJump.Invoke();
}

void PlayerCharacter::CalculateNavmesh() {
  if (!auto_move || !use_navmesh || calculating_path) return;
  path_index = 0;
  calculating_path = true;
  path_found = false;
  auto_move_target_next = auto_move_target;
  engine::Ref<PlayerCharacter> self(this);
  NavMeshTool::CalculatePath(transform().GetPosition(), auto_move_target, kWalkableArea,
                             [self](std::shared_ptr<NavMeshToolPath> path) {
                               if (self && path) self->FinishCalculateNavmesh(*path);
                             });
}

void PlayerCharacter::FinishCalculateNavmesh(const NavMeshToolPath& path) {
  calculating_path = false;
  path_found = path.success;
  path_index = 0;
  nav_paths = path.path ? *path.path : std::vector<glm::vec3>{};
}

void PlayerCharacter::DisableControls() {
  controls_enabled = false;
  StopAutoAction();
}

// ---- riding -----------------------------------------------------------------------------------

void PlayerCharacter::RideAnimal(engine::Ref<AnimalRide> animal) {
  if (is_riding || !animal) return;
  is_riding = true;
  is_action = true;
  StopAutoAction();
  if (collide) collide->SetEnabled(false);
  riding_animal = animal;
  SitOnMount();
  animal->SetRider(this);
}

void PlayerCharacter::StopRide() {
  if (!is_riding) return;
  if (AnimalRide* mount = riding_animal.Get()) {
    // A live mount hemmed in keeps its rider: down on its spot would be inside it or the wall.
    glm::vec3 down = mount->transform().GetPosition();
    if (!FindDismountPosition(*mount, down) && !mount->IsDead()) {
      PlayerUI::Notice(player_id, kNoRoomToDismount);
      return;
    }
    mount->StopRide();
    transform().SetPosition(down);
  }
  is_riding = false;
  is_action = false;
  if (collide) collide->SetEnabled(true);
  if (rigid) rigid->SetVelocity(glm::vec3(0.0f));
  move = glm::vec3(0.0f);
  riding_animal.Reset();
}

void PlayerCharacter::RideNearest() { RideAnimal(engine::Ref<AnimalRide>(AnimalRide::GetNearest(GetPosition(), kRideReach))); }

void PlayerCharacter::SitOnMount() {
  const AnimalRide* mount = riding_animal.Get();
  if (!mount) return;
  engine::Transform& t = transform();
  t.SetPosition(mount->GetRidePosition());
  const glm::vec3 forward = SafeNormalize(glm::vec3(mount->transform().Forward().x, 0.0f, mount->transform().Forward().z));
  if (glm::length(forward) > 0.0f) {
    t.SetRotation(engine::Transform::LookRotation(forward, kUp));
    facing = forward;
  }
}

// Off to the mount's right, else its left, behind or ahead: the first side with open ground and
// room for the body, a step past the mount's own body (a horse is longer than it is wide).
bool PlayerCharacter::FindDismountPosition(const AnimalRide& mount, glm::vec3& spot) const {
  const engine::Transform& m = mount.transform();
  const glm::vec3 base = m.GetPosition();
  const glm::vec3 sides[] = {m.Right(), -m.Right(), -m.Forward(), m.Forward()};
  for (const glm::vec3& side : sides) {
    const glm::vec3 flat = SafeNormalize(glm::vec3(side.x, 0.0f, side.z));
    for (const float step : kDismountSteps)
      if (FindRoomToStand(base, base + flat * step, m, spot)) return true;
  }
  return false;
}

// Ground within kDismountSearch below the spot and no higher than a step above `from`, the standing body touching nothing solid but itself,
// and nothing solid between `from` and there but what `leaving` (a mount, a bed) is made of: else
// the body would pass through the wall it stands beyond.
bool PlayerCharacter::FindRoomToStand(glm::vec3 from, glm::vec3 spot, const engine::Transform& leaving,
                                      glm::vec3& ground) const {
  const float radius = collide ? collide->radius : kDefaultRadius;
  const float height = collide ? collide->height : kDefaultHeight;
  // A fence or a crate top is no floor to get down onto.
  if (!PhysicsTool::FindGroundPosition(spot, kDismountSearch, ground_layer, ground) || ground.y > from.y + kStandStepUp)
    return false;
  for (float h = radius + kStandClearance + kStandLift; h < height; h += radius)
    for (engine::Collider* c : engine::Physics::OverlapSphere(ground + kUp * h, radius + kStandClearance))
      if (!c->transform().IsChildOf(transform())) return false;
  const glm::vec3 start = from + kUp * (height * 0.5f);
  const glm::vec3 way = (ground + kUp * (height * 0.5f)) - start;
  const float length = glm::length(way);
  if (length < 1e-4f) return true;
  for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(start, way / length, length))
    if (hit.collider && !hit.collider->transform().IsChildOf(leaving) &&
        !hit.collider->transform().IsChildOf(transform()))
      return false;
  return true;
}

// ---- queries ----------------------------------------------------------------------------------

// A body without combat never dies.
bool PlayerCharacter::IsDead() {
  const PlayerCharacterCombat* combat = Combat();
  return combat && combat->is_dead;
}

float PlayerCharacter::GetMoveSpeed() {
  const PlayerCharacterAttribute* attr = character_attr.Get();
  const float bonus = attr ? attr->GetBonusEffectTotal(BonusType::SpeedBoost) : 0.0f;
  const float mult = attr ? attr->GetSpeedMult() : 1.0f;
  return (1.0f + bonus) * move_speed * mult;
}

bool PlayerCharacter::IsMoving() {
  if (const AnimalRide* mount = is_riding ? riding_animal.Get() : nullptr) return mount->IsMoving();
  return glm::length(glm::vec3(move.x, 0.0f, move.z)) > GetMoveSpeed() * moving_threshold;
}

bool PlayerCharacter::IsControlsEnabled() const {
  const TheUI* ui = TheUI::Get();
  return controls_enabled && !(ui && ui->IsFullPanelOpened());
}

glm::vec3 PlayerCharacter::GetPosition() const {
  if (const AnimalRide* mount = is_riding ? riding_animal.Get() : nullptr) return mount->GetPosition();
  return transform().GetPosition();
}

glm::vec3 PlayerCharacter::GetColliderCenter() const {
  const glm::vec3 scale = transform().GetLossyScale();
  if (!collide) return transform().GetPosition() + kUp * (kDefaultHeight * 0.5f * scale.y);
  return collide->transform().GetPosition() + collide->center * scale;
}

// ---- probes -----------------------------------------------------------------------------------

void PlayerCharacter::DetectGrounded() {
  const glm::vec3 s = transform().GetLossyScale();
  const float height = collide ? collide->height : kDefaultHeight;
  const float radius = collide ? collide->radius : kDefaultRadius;
  const float hdist = s.y * height * 0.5f + ground_detect_dist;
  const float ray_radius = (s.x + s.y) * radius * 0.5f;
  float distance = 0.0f;
  glm::vec3 normal = kUp;
  const bool found =
      PhysicsTool::DetectGround(transform(), GetColliderCenter(), hdist, ray_radius, ground_layer, distance, normal);
  ground_normal = normal;
  is_grounded = found && AngleDegrees(normal, kUp) <= static_cast<double>(slope_angle_max) + kSlopeTolerance;
}

void PlayerCharacter::DetectFronted() {
  const glm::vec3 s = transform().GetLossyScale();
  const float height = collide ? collide->height : kDefaultHeight;
  const float radius = collide ? collide->radius : kDefaultRadius;
  const float h = s.y * height * 0.5f - 0.02f;
  const float reach = (s.x + s.y) * radius * 0.5f + 0.5f;
  const glm::vec3 center = GetColliderCenter();
  const glm::vec3 dir = facing * reach;
  engine::RaycastHit hit;
  is_fronted = PhysicsTool::RaycastCollision(center, dir, hit) ||
               PhysicsTool::RaycastCollision(center + kUp * h, dir, hit) ||
               PhysicsTool::RaycastCollision(center - kUp * h, dir, hit);
}

// ---- physics step -----------------------------------------------------------------------------

glm::vec3 PlayerCharacter::DesiredVelocity(const PlayerControls* controls) {
  const glm::vec3 pos = transform().GetPosition();
  if (auto_move_timer > 0.02f && auto_move) {
    const glm::vec3 to_target = auto_move_target - pos;
    const glm::vec3 to_next = auto_move_target_next - pos;
    glm::vec3 v = SafeNormalize(to_next) * std::min(glm::length(to_target), 1.0f);
    v.y = 0.0f;
    // Within a tenth of the move speed of the destination the body slows down to arrive.
    const float speed = std::min(GetMoveSpeed(), glm::length(v) * 10.0f);
    return SafeNormalize(v) * speed;
  }
  if (!IsControlsEnabled()) return glm::vec3(0.0f);
  const glm::quat cam = PlayerPointer::CameraRotation();
  glm::vec3 d = controls ? cam * controls->move : glm::vec3(0.0f);
  // In build mode the drag moves the preview, not the body.
  const PlayerCharacterCraft* craft = Crafting();
  if (JoystickSteers(*this) && !(craft && craft->IsBuildMode())) {
    const glm::vec2 joy = PlayerPointer::GetJoystickDir();
    d = cam * glm::vec3(joy.x, 0.0f, joy.y);
  }
  return d * GetMoveSpeed();
}

void PlayerCharacter::OnPhysicsStep() {
  TheGame* game = TheGame::Get();
  if (game && game->paused) {
    if (rigid) rigid->SetVelocity(glm::vec3(0.0f));
    return;
  }
  if (IsDead()) return;

  const float dt = engine::FixedDeltaTime();
  PlayerControls* controls = PlayerControls::Get(player_id);

  // A walk to an object that moves follows it; an attack target before all.
  engine::Object* tracked = nullptr;
  if (auto_move_select && auto_move_select->type == SelectableType::Interact) tracked = &auto_move_select->object();
  if (auto_move_attack) tracked = &auto_move_attack->object();

  const glm::vec3 pos = transform().GetPosition();
  if (auto_move) {
    if (tracked) {
      const glm::vec3 tpos = tracked->transform.GetPosition();
      if (glm::distance(tpos, auto_move_target) > kTrackedMoved) {
        auto_move_target = tpos;
        auto_move_target_next = tpos;
        CalculateNavmesh();
      }
    }
    if (use_navmesh && path_found && path_index < static_cast<int>(nav_paths.size())) {
      auto_move_target_next = nav_paths[static_cast<size_t>(path_index)];
      const glm::vec2 flat(auto_move_target_next.x - pos.x, auto_move_target_next.z - pos.z);
      if (glm::length(flat) < kCornerReach) ++path_index;
    }
  }

  auto_move_timer += dt;

  glm::vec3 desired = DesiredVelocity(controls);

  if (is_action) {
    // Walking cancels a timed action, except a row's tile while the keys carry the body along it.
    const PlayerCharacterRow* row = GetComponent<PlayerCharacterRow>();
    if (can_cancel_action && glm::length(desired) > 0.1f && !(row && row->KeepsAction())) CancelAction();
    if (is_action) desired = glm::vec3(0.0f);
  }

  DetectGrounded();

  const bool airborne = !is_grounded || jump_timer > 0.0f;
  if (airborne) {
    if (jump_timer <= 0.0f)
      jump_vect = engine::Transform::MoveTowards(jump_vect, -kUp * fall_speed, jump_gravity * dt);
    desired += jump_vect;
  } else {
    // Along the slope at the same speed, with nothing pushing into or off the ground.
    desired = SafeNormalize(ProjectOnPlane(SafeNormalize(desired), ground_normal)) * glm::length(desired);
  }

  move = glm::mix(move, desired, std::clamp(move_accel * dt, 0.0f, 1.0f));
  // The blend smooths walking; a jump and a fall take their vertical speed at once, or the body
  // would float up late and sink down slowly.
  if (airborne) move.y = desired.y;
  if (rigid)
    rigid->SetVelocity(move);
  else
    transform().Translate(move * dt);

  if (!is_action && IsMoving()) facing = SafeNormalize(glm::vec3(move.x, 0.0f, move.z));
  if (!PlayerPointer::CameraIsFreeRotation() && !is_action && controls && controls->gamepad_controls) {
    const glm::vec3 stick(controls->freelook.x, 0.0f, controls->freelook.y);
    const glm::vec3 look = PlayerPointer::CameraRotation() * stick;
    if (glm::length(look) > 0.5f) facing = glm::normalize(look);
  }

  if (glm::length(facing) > 0.0f) {
    const glm::quat current = transform().GetRotation();
    const glm::quat target = engine::Transform::LookRotation(facing, kUp);
    const glm::quat turned = engine::Transform::RotateTowards(current, target, rotate_speed * dt);
    if (rigid)
      rigid->MoveRotation(turned);
    else
      transform().SetRotation(turned);
  }

  DetectFronted();

  move_average = engine::Transform::MoveTowards(move_average, pos - prev_pos, dt);
  prev_pos = pos;
  if (glm::length(move_average) < kStuckMove && auto_move_timer > kStuckTime) auto_move = false;

  if ((controls && controls->IsMoving()) || JoystickSteers(*this) || PlayerPointer::IsDoubleTouch()) {
    auto_move = false;
    auto_move_drop_inventory = nullptr;
    auto_move_select.Reset();
    auto_move_attack.Reset();
  }
}

// ---- frame ------------------------------------------------------------------------------------

namespace {

// The drop target of a walk is kept as a record pointer; the record may have gone since.
bool IsLiveInventory(const InventoryData* inventory) {
  const PlayerData* pdata = PlayerData::Get();
  if (!inventory || !pdata) return false;
  for (const auto& [uid, data] : pdata->inventories)
    if (&data == inventory) return true;
  return false;
}

}  // namespace

void PlayerCharacter::OnFrame() {
  TheGame* game = TheGame::Get();
  if ((game && game->paused) || IsDead()) return;

  if (PlayerCharacterData* data = Data()) data->position = GetPosition();

  PlayerControls* controls = PlayerControls::Get(player_id);
  jump_timer -= engine::DeltaTime();

  if (is_action || IsMoving() || !sleep_target) StopSleep();

  const glm::vec3 to_target = auto_move_target - transform().GetPosition();
  const float target_dist = glm::length(to_target);

  const PlayerCharacterRow* row = GetComponent<PlayerCharacterRow>();
  const bool row_deciding = row && (row->IsActive() || row->Deciding());
  if (auto_move && !is_action && !row_deciding && auto_move_select && target_dist < auto_move_select->use_range) {
    auto_move = false;
    Selectable* select = auto_move_select.Get();
    select->Use(this, auto_move_target);
    auto_move_select.Reset();
  }

  if (PlayerCharacterCraft* craft = Crafting(); auto_move && !is_action && craft && craft->ClickedBuild()) {
    const Buildable* spot = craft->GetCurrentBuildable();
    if (spot && target_dist < spot->build_distance) {
      auto_move = false;
      craft->StartCraftBuilding(auto_move_target);
    }
  }
  if (auto_move && !is_action && !row_deciding && target_dist < kFloorArrival) {
    auto_move = false;
    InventoryData* inventory = IsLiveInventory(auto_move_drop_inventory) ? auto_move_drop_inventory : nullptr;
    if (PlayerCharacterInventory* items = Inventory()) items->DropItem(inventory, auto_move_drop);
  }

  // A target that is gone, dead or no longer attackable is dropped.
  if (const PlayerCharacterCombat* combat = Combat(); !combat || !combat->CanAttack(auto_move_attack.Get()))
    auto_move_attack.Reset();

  // A ride whose mount is gone or dead ends; otherwise the rider sits where the mount carries it.
  if (is_riding) {
    if (!riding_animal || riding_animal->IsDead()) {
      StopRide();
      return;
    }
    SitOnMount();
  }

  UpdateButtons(controls);
}

void PlayerCharacter::UpdateButtons(const PlayerControls* controls) {
  if (!controls) return;
  if (IsControlsEnabled() && !is_action) {
    PlayerCharacterCraft* craft = Crafting();
    const KeyControlsUI* navigator = controls->IsGamePad() ? KeyControlsUI::Get(player_id) : nullptr;
    if (!(navigator && navigator->IsPanelFocus())) {
      if (controls->press_action) {
        if (craft && craft->CanBuild()) craft->StartCraftBuilding();
        else InteractWithNearest();
      }
      if (const PlayerCharacterCombat* combat = Combat(); controls->press_attack && combat && combat->can_attack)
        AttackNearest();
      if (controls->press_jump && can_jump) Jump();
    }
    if (controls->press_ui_select && craft && craft->CanBuild()) craft->StartCraftBuilding();
  }
  if (is_riding && (controls->press_jump || controls->press_action || controls->press_ui_cancel)) StopRide();
}

}  // namespace tw
