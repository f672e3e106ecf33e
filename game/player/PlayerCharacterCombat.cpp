/*
 * Runs the player's attacks as timed sequences and turns incoming damage into lost health. Each
 * frame OnFrame charges attack_timer and, when the body's target is in reach and the timer is
 * full, DoAttack starts AttackRoutine; DoAttackNoTarget starts ShootRoutine, which has no target.
 * Both routines wait out a wind-up, strike one or more times, restart the timer and wait out a
 * wind-out, with the body marked as doing an action so that no second sequence begins. The weapon
 * queries fall back to bare-hand values when the weapon cannot hit the given target. TakeDamage
 * only lowers health; Kill is a separate step that stops the running routine.
 */
#include "game/player/PlayerCharacterCombat.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/assets/Instantiate.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/content/AttributeType.h"
#include "game/content/BonusType.h"
#include "game/content/CraftData.h"
#include "game/content/ItemData.h"
#include "game/controls/TheCamera.h"
#include "game/core/PlayerCharacterData.h"
#include "game/core/TheAudio.h"
#include "game/core/TheGame.h"
#include "game/inventory/InventoryData.h"
#include "game/player/EquipAttach.h"
#include "game/player/EquipItem.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterAttribute.h"
#include "game/player/PlayerCharacterInventory.h"
#include "game/world/Destructible.h"
#include "game/world/Projectile.h"
#include "game/world/Selectable.h"

namespace tw {

// After the character (-20), whose attack target of this frame it strikes.
TW_REGISTER_COMPONENT(PlayerCharacterCombat, 0)

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kCameraShakeIntensity = 2.0f;
constexpr float kCameraShakeDuration = 0.5f;
// A shield bonus above this blocks a hit entirely; up to this value it only takes its share off
// the damage.
constexpr float kInvulnerableFully = 0.5f;

// Halves go to the even neighbour.
int RoundToInt(float value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace

// ---- targets ------------------------------------------------------------------------------------

bool PlayerCharacterCombat::CanAttack(Destructible* target) const {
  // The cheap refusals come first. Without an attribute component nothing can be attacked, because
  // the energy cost cannot be checked.
  if (!can_attack || !target || !target->CanBeAttacked()) return false;
  const PlayerCharacterAttribute* attr = character_attr.Get();
  if (!attr || attr->GetAttributeValue(AttributeType::Energy) < attack_energy) return false;
  // An ally may be attacked only if it names a required item, which the next test then looks for
  // among the equipped items, not in the main inventory.
  if (target->attack_group == AttackGroup::Ally && !target->required_item) return false;
  if (target->required_item) {
    const PlayerCharacterInventory* items = character ? character->Inventory() : nullptr;
    const InventoryData* equip = items ? items->GetEquipData() : nullptr;
    if (!equip || !equip->HasItemInGroup(target->required_item)) return false;
  }
  return true;
}

// Tells whether a plain click should attack. Enemies and targets that need a tool qualify at once;
// others do only if they have no Selectable, or one that does not interact automatically.
bool PlayerCharacterCombat::CanAutoAttack(Destructible* target) const {
  if (!CanAttack(target)) return false;
  // CanAttack already asked for the required tool.
  if (target->required_item || target->attack_group == AttackGroup::Enemy) return true;
  const Selectable* select = target->GetSelectable();
  return !select || !select->CanAutoInteract();
}

// Adds the target's own hit_range to the reach, so large objects can be struck from further away:
// bare hands at 1.2 against a hit_range of 1 reach 2.2.
float PlayerCharacterCombat::GetTargetAttackRange(Destructible* target) const {
  return GetAttackRange(target) + (target ? target->hit_range : 0.0f);
}

bool PlayerCharacterCombat::IsAttackTargetInRange(Destructible* target) const {
  const PlayerCharacter* body = character.Get();
  if (!target || !body) return false;
  // Measured between the two positions, not their surfaces, and strict: a target at exactly the
  // range is out of reach.
  return glm::distance(body->GetPosition(), target->GetPosition()) < GetTargetAttackRange(target);
}

// ---- the weapon ---------------------------------------------------------------------------------

const ItemData* PlayerCharacterCombat::GetWeapon() const {
  const PlayerCharacter* body = character.Get();
  const PlayerCharacterInventory* items = body ? body->Inventory() : nullptr;
  const InventoryData* equip = items ? items->GetEquipData() : nullptr;
  return equip ? equip->GetEquippedWeaponData() : nullptr;
}

bool PlayerCharacterCombat::HasRangedWeapon() const {
  const ItemData* weapon = GetWeapon();
  return weapon && weapon->IsRangedWeapon();
}

bool PlayerCharacterCombat::HasRangedProjectile() const {
  const ItemData* weapon = GetWeapon();
  if (!weapon || !weapon->IsRangedWeapon()) return false;
  const PlayerCharacterInventory* items = character ? character->Inventory() : nullptr;
  const InventoryData* main = items ? items->GetInventoryData() : nullptr;
  const InventoryItemData* ammo = main ? main->GetFirstItemInGroup(weapon->projectile_group) : nullptr;
  const ItemData* adata = ammo ? ammo->GetItem() : nullptr;
  // items cannot be null here, since adata was found through it.
  return adata && items->HasItem(adata, 1);
}

bool PlayerCharacterCombat::CanWeaponAttackRanged(Destructible* target) const {
  return target && target->CanAttackRanged() && HasRangedProjectile();
}

// The switch between weapon and bare-hand values. A melee weapon passes for every target, even
// null; a ranged one needs a target that allows ranged attacks and ammunition in the inventory. A
// bow without arrows therefore fights with attack_range, hand_damage and a single strike.
bool PlayerCharacterCombat::CanWeaponHitTarget(Destructible* target) const {
  const ItemData* weapon = GetWeapon();
  return weapon && (weapon->IsMeleeWeapon() || (weapon->IsRangedWeapon() && CanWeaponAttackRanged(target)));
}

float PlayerCharacterCombat::GetAttackRange(Destructible* target) const {
  const ItemData* weapon = GetWeapon();
  return weapon && CanWeaponHitTarget(target) ? weapon->range : attack_range;
}

// At least one strike, so a weapon whose content says 0 still hits once.
int PlayerCharacterCombat::GetAttackStrikes(Destructible* target) const {
  const ItemData* weapon = GetWeapon();
  return weapon && CanWeaponHitTarget(target) ? std::max(weapon->strike_per_attack, 1) : 1;
}

// For shots without a target: CanWeaponHitTarget would refuse a ranged weapon given null, so the
// weapon's value is read directly.
int PlayerCharacterCombat::GetAttackStrikes() const {
  const ItemData* weapon = GetWeapon();
  return weapon ? std::max(weapon->strike_per_attack, 1) : 1;
}

// The lower bound keeps a wait between strikes even when the content gives 0.
float PlayerCharacterCombat::GetAttackStikesInterval(Destructible* target) const {
  const ItemData* weapon = GetWeapon();
  return weapon && CanWeaponHitTarget(target) ? std::max(weapon->strike_interval, kMinStrikeInterval)
                                              : kMinStrikeInterval;
}

float PlayerCharacterCombat::GetAttackStikesInterval() const {
  const ItemData* weapon = GetWeapon();
  return weapon ? std::max(weapon->strike_interval, kMinStrikeInterval) : kMinStrikeInterval;
}

float PlayerCharacterCombat::GetAttackSpeed() const {
  const ItemData* weapon = GetWeapon();
  return weapon ? weapon->attack_speed : attack_speed;
}

// The wind-up comes from the equipped weapon's model in the scene, not from its ItemData; the
// component's own setting serves when there is no model.
float PlayerCharacterCombat::GetAttackWindup() const {
  const PlayerCharacterInventory* items = character ? character->Inventory() : nullptr;
  const EquipItem* model = items ? items->GetEquippedWeaponMesh() : nullptr;
  return model ? model->attack_windup : attack_windup;
}

float PlayerCharacterCombat::GetAttackWindout() const {
  const PlayerCharacterInventory* items = character ? character->Inventory() : nullptr;
  const EquipItem* model = items ? items->GetEquippedWeaponMesh() : nullptr;
  return model ? model->attack_windout : attack_windout;
}

// Shots leave from the attachment point of the weapon's slot and side; without one, from one unit
// above the player's position.
glm::vec3 PlayerCharacterCombat::GetProjectileSpawnPos(const ItemData* weapon) const {
  const PlayerCharacter* body = character.Get();
  const PlayerCharacterInventory* items = body ? body->Inventory() : nullptr;
  const InventoryData* equip = items ? items->GetEquipData() : nullptr;
  if (weapon && equip)
    if (const EquipAttach* point = items->GetEquipAttachment(equip->GetEquippedWeaponSlot(), weapon->equip_side))
      return point->transform().GetPosition();
  return transform().GetPosition() + kUp;
}

// Bonus and depletion multiplier both scale the base before a single rounding. With hand_damage 5,
// a boost of 0.5 and a multiplier of 1 give 7.5, so 8; no boost and a multiplier of 0.5 give 2.5,
// so 2.
int PlayerCharacterCombat::GetAttackDamage(Destructible* target) const {
  const ItemData* weapon = GetWeapon();
  const int base = weapon && CanWeaponHitTarget(target) ? weapon->damage : hand_damage;
  const PlayerCharacterAttribute* attr = character_attr.Get();
  const float boost = attr ? attr->GetBonusEffectTotal(BonusType::AttackBoost) : 0.0f;
  const float mult = attr ? attr->GetAttackMult() : 1.0f;
  return RoundToInt((1.0f + boost) * static_cast<float>(base) * mult);
}

int PlayerCharacterCombat::GetArmor() const {
  int armor = base_armor;
  const PlayerCharacterInventory* items = character ? character->Inventory() : nullptr;
  if (const InventoryData* equip = items ? items->GetEquipData() : nullptr)
    for (const auto& [slot, stack] : equip->items)
      if (const ItemData* item = stack.GetItem()) armor += item->armor;
  const PlayerCharacterAttribute* attr = character_attr.Get();
  const float boost = attr ? attr->GetBonusEffectTotal(BonusType::ArmorBoost) : 0.0f;
  // The boost is a share of the summed armour, base included: 6 armour with a boost of 0.25 adds
  // 1.5, rounded to 2, for 8.
  return armor + RoundToInt(boost * static_cast<float>(armor));
}

// ---- attacking ----------------------------------------------------------------------------------

void PlayerCharacterCombat::EnterAction() {
  if (PlayerCharacter* body = character.Get()) body->SetDoingAction(true);
}

void PlayerCharacterCombat::LeaveAction() {
  if (PlayerCharacter* body = character.Get()) body->SetDoingAction(false);
}

// Does not ask CanAttack or check the range; it refuses only when there is no body, an action is
// under way or the player is dead. The handle is kept so that Kill can stop the sequence.
void PlayerCharacterCombat::DoAttack(Destructible* resource) {
  PlayerCharacter* body = character.Get();
  if (!body || body->is_action || is_dead) return;
  attack_timer = kAttackRunning;
  attack_routine_ = StartRoutine(AttackRoutine(engine::Ref<Destructible>(resource)));
}

// Takes a Ref because the target may be removed during the waits; target.Get() is asked again
// after each one, and a strike on null does nothing.
engine::Routine PlayerCharacterCombat::AttackRoutine(engine::Ref<Destructible> target) {
  EnterAction();
  // Energy is paid up front, whether or not the strikes land.
  if (PlayerCharacterAttribute* attr = character_attr.Get()) attr->AddAttribute(AttributeType::Energy, -attack_energy);
  // Settled once for the whole sequence, so running out of ammunition midway makes later strikes
  // do nothing instead of turning them into melee blows.
  const bool ranged = target && CanWeaponAttackRanged(target.Get());
  onAttack.Invoke(target.Get(), ranged);
  if (target && character) character->FaceTorward(target->GetPosition());

  co_await engine::WaitSeconds{GetAttackWindup()};
  int strikes = GetAttackStrikes(target.Get());
  const float interval = GetAttackStikesInterval(target.Get());
  // The interval is also waited after the last strike: three strikes 0.2 seconds apart fall at 0,
  // 0.2 and 0.4, and the loop ends at 0.6.
  while (strikes > 0) {
    DoAttackStrike(target.Get(), ranged);
    co_await engine::WaitSeconds{interval};
    --strikes;
  }
  // Wear is charged once per sequence, however many strikes it had.
  if (PlayerCharacterInventory* items = character ? character->Inventory() : nullptr)
    items->UpdateAllEquippedItemsDurability(true, -1.0f);
  // Restarted before the wind-out so that recharging overlaps it. With the default settings, 0.7
  // seconds at 150 per second give 105, enough for the next attack as soon as the wind-out ends.
  attack_timer = 0.0f;
  co_await engine::WaitSeconds{GetAttackWindout()};
  LeaveAction();
}

// Asks for a ranged weapon but not for ammunition; without any, the sequence still plays and its
// strikes do nothing.
void PlayerCharacterCombat::DoAttackNoTarget() {
  PlayerCharacter* body = character.Get();
  if (!body || body->is_action || is_dead || !HasRangedWeapon()) return;
  attack_timer = kAttackRunning;
  attack_routine_ = StartRoutine(ShootRoutine());
}

// Same timing as AttackRoutine, but it costs no energy and uses the queries that take no target.
engine::Routine PlayerCharacterCombat::ShootRoutine() {
  EnterAction();
  const TheCamera* camera = TheCamera::Get();
  if (camera && camera->IsFreeRotation() && character)
    character->FaceTorward(character->transform().GetPosition() + camera->GetFacingFront());
  onAttack.Invoke(nullptr, true);

  co_await engine::WaitSeconds{GetAttackWindup()};
  int strikes = GetAttackStrikes();
  const float interval = GetAttackStikesInterval();
  while (strikes > 0) {
    DoRangedAttackStrike();
    co_await engine::WaitSeconds{interval};
    --strikes;
  }
  if (PlayerCharacterInventory* items = character ? character->Inventory() : nullptr)
    items->UpdateAllEquippedItemsDurability(true, -1.0f);
  attack_timer = 0.0f;
  co_await engine::WaitSeconds{GetAttackWindout()};
  LeaveAction();
}

const ItemData* PlayerCharacterCombat::FindAmmo(const ItemData* weapon) const {
  const PlayerCharacterInventory* items = character ? character->Inventory() : nullptr;
  if (!weapon || !weapon->projectile_group || !items) return nullptr;
  const InventoryItemData* ammo = items->GetFirstItemInGroup(weapon->projectile_group);
  return ammo ? ammo->GetItem() : nullptr;
}

// weapon and ammo must not be null; both callers check them first. The projectile gets the
// weapon's plain damage, without the boost and multiplier of GetAttackDamage.
void PlayerCharacterCombat::Shoot(const ItemData* weapon, const ItemData* ammo, glm::vec3 spawn, glm::vec3 dir) {
  PlayerCharacterInventory* items = character ? character->Inventory() : nullptr;
  if (!items) return;
  // Spent before the prefab is looked at, so ammunition without a prefab is still used up.
  items->UseItem(ammo, 1);
  if (!ammo->projectile_prefab) return;
  engine::Object* shot = engine::Instantiate(ammo->projectile_prefab, spawn, engine::Transform::LookRotation(dir, kUp));
  if (Projectile* projectile = shot ? shot->GetComponentInChildren<Projectile>() : nullptr) {
    projectile->dir = dir;
    projectile->damage = weapon->damage;
  }
}

void PlayerCharacterCombat::DoAttackStrike(Destructible* target, bool is_ranged) {
  const ItemData* weapon = GetWeapon();
  if (target && is_ranged && weapon) {
    // Out of arrows since the wind-up began: this strike does nothing.
    const ItemData* ammo = FindAmmo(weapon);
    if (!ammo || !CanWeaponAttackRanged(target)) return;
    const glm::vec3 spawn = GetProjectileSpawnPos(weapon);
    const glm::vec3 to = target->GetCenter() - spawn;
    const float len = glm::length(to);
    // Normalising a near-zero vector would divide by zero, so a target right at the spawn point is
    // shot at straight ahead.
    const glm::vec3 dir = len > 1e-5f ? to / len : transform().Forward();
    Shoot(weapon, ammo, spawn, dir);
    return;
  }
  // Reach is tested again at every strike, since the target may have moved away during the wind-up
  // or between strikes.
  if (!target || !IsAttackTargetInRange(target)) return;
  // Must be taken before the damage: afterwards the raw pointer may no longer be valid, and only
  // the Ref can tell.
  engine::Ref<Destructible> hit(target);
  target->TakeDamage(GetAttackDamage(target));
  // The blow may have removed it; a felled tree is still there until the end of the frame.
  if (hit) onAttackHit.Invoke(hit.Get());
}

void PlayerCharacterCombat::DoRangedAttackStrike() {
  const ItemData* weapon = GetWeapon();
  if (!weapon || !weapon->IsRangedWeapon()) return;
  const ItemData* ammo = FindAmmo(weapon);
  if (!ammo) return;
  const glm::vec3 spawn = GetProjectileSpawnPos(weapon);
  // Forward is the default; with the camera in free rotation the shot follows its aim instead.
  glm::vec3 dir = transform().Forward();
  if (const TheCamera* camera = TheCamera::Get(); camera && camera->IsFreeRotation())
    dir = camera->GetAimDir(character.Get(), kAimDistance);
  Shoot(weapon, ammo, spawn, dir);
}

// ---- being hurt ---------------------------------------------------------------------------------

void PlayerCharacterCombat::TakeDamage(int damage) {
  PlayerCharacterAttribute* attr = character_attr.Get();
  const float shield = attr ? attr->GetBonusEffectTotal(BonusType::Invulnerable) : 0.0f;
  // A blocked hit leaves no trace: no wear, waking, camera shake, sound or onDamaged.
  if (is_dead || invulnerable || shield > kInvulnerableFully) return;
  // Armour never cancels a hit completely; at least 1 remains. For 14 damage against 4 armour the
  // hit is 10, and a shield of 0.25 absorbs 2.5, rounded to 2, so 8 health is lost.
  const int hit = std::max(damage - GetArmor(), 1);
  const int absorbed = RoundToInt(shield * static_cast<float>(hit));
  if (hit - absorbed < 1) return;
  // Death does not follow here: PlayerCharacterAttribute kills the player in a later update, once
  // health is below kEmpty.
  if (attr) attr->AddAttribute(AttributeType::Health, -static_cast<float>(hit - absorbed));
  PlayerCharacter* body = character.Get();
  if (PlayerCharacterInventory* items = body ? body->Inventory() : nullptr)
    items->UpdateAllEquippedItemsDurability(false, -1.0f);
  if (body) body->StopSleep();
  if (TheCamera* camera = TheCamera::Get()) camera->Shake(kCameraShakeIntensity, kCameraShakeDuration);
  if (TheAudio* audio = TheAudio::Get(); audio && hit_sound) audio->PlaySFX(kHitChannel, hit_sound.ptr, kHitVolume, true);
  onDamaged.Invoke();
}

// A dead player acts no more: an attack or a timed action under way ends without its strikes
// or its callback.
void PlayerCharacterCombat::Kill() {
  // Keeps onDeath from firing twice.
  if (is_dead) return;
  PlayerCharacter* body = character.Get();
  if (body) body->StopMove();
  // Set before the routine stops and onDeath fires, so listeners already see a dead player and
  // cannot start a new attack.
  is_dead = true;
  attack_routine_.Stop();
  // A stopped routine never reaches its LeaveAction, so the body's action has to be ended here.
  // Riding is left alone.
  if (body && body->is_action && !body->is_riding) body->CancelAction();
  onDeath.Invoke();
}

// ---- kill counts --------------------------------------------------------------------------------

int PlayerCharacterCombat::CountTotalKilled(const CraftData* craftable) const {
  const PlayerCharacterData* data = character ? character->Data() : nullptr;
  return data && craftable ? data->GetKillCount(craftable->id) : 0;
}

// A null craftable changes nothing; it does not act like the overload without an argument.
void PlayerCharacterCombat::ResetKillCount(const CraftData* craftable) {
  if (PlayerCharacterData* data = character ? character->Data() : nullptr; data && craftable)
    data->ResetKillCount(craftable->id);
}

void PlayerCharacterCombat::ResetKillCount() {
  if (PlayerCharacterData* data = character ? character->Data() : nullptr) data->ResetKillCount();
}

// ---- lifecycle ----------------------------------------------------------------------------------

void PlayerCharacterCombat::OnCreate() {
  character = engine::Ref<PlayerCharacter>(GetComponent<PlayerCharacter>());
  character_attr = engine::Ref<PlayerCharacterAttribute>(GetComponent<PlayerCharacterAttribute>());
}

void PlayerCharacterCombat::OnFrame() {
  const TheGame* game = TheGame::Get();
  PlayerCharacter* body = character.Get();
  // While paused or dead the timer stands still as well.
  if ((game && game->IsPaused()) || is_dead || !body) return;
  // The timer also grows during a sequence, so it can pass kAttackReady before the strikes end;
  // the is_action test below is what holds the next attack back.
  attack_timer += GetAttackSpeed() * engine::DeltaTime();
  Destructible* target = body->GetAutoAttackTarget();
  if (target && !body->is_action && IsAttackTargetInRange(target)) {
    // Turns towards the target every frame it is in reach, even while the timer is still charging.
    body->FaceTorward(target->GetPosition());
    if (attack_timer > kAttackReady) DoAttack(target);
  }
}

}  // namespace tw
