#include "game/world/Destructible.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/assets/Instantiate.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/content/ConstructionData.h"
#include "game/content/ItemData.h"
#include "game/content/PlantData.h"
#include "game/core/PlayerCharacterData.h"
#include "game/core/PlayerData.h"
#include "game/world/Craftable.h"
#include "game/core/TheAudio.h"
#include "game/core/TheGame.h"
#include "game/core/UniqueID.h"
#include "game/inventory/InventoryData.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterCombat.h"
#include "game/ui/HPBar.h"
#include "game/world/Construction.h"
#include "game/world/Item.h"
#include "game/world/Plant.h"
#include "game/world/Selectable.h"

namespace tw {

// After the selectables (-30), which find it at creation.
TW_REGISTER_COMPONENT(Destructible, 0)

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};
constexpr float kCenterLift = 0.1f;
constexpr float kSettleTime = 0.5f;
constexpr float kSettleRate = 4.0f;
constexpr float kLootRadiusMin = 0.5f;
constexpr float kLootRadiusMax = 1.0f;
// How far above and below a loot point the ground is looked for.
constexpr float kGroundSearch = 2.0f;
constexpr float kRegenThreshold = 0.01f;

bool IsLive(const Selectable& s) {
  return s.IsEnabled() && !s.IsDestroying() && s.object().IsActiveInHierarchy();
}

// The walk behind both nearest queries: strictly nearer than the best so far, starting at range.
template <class Accept>
Destructible* NearestDestructible(glm::vec3 pos, float range, const Accept& accept) {
  Destructible* best = nullptr;
  float min_dist = range;
  for (Selectable* s : Selectable::active_list.Raw()) {
    if (!s || !IsLive(*s)) continue;
    Destructible* d = s->GetDestructible();
    if (!d || !d->IsEnabled() || d->IsDestroying() || !accept(*d)) continue;
    const float dist = glm::distance(d->GetPosition(), pos);
    if (dist < min_dist) {
      min_dist = dist;
      best = d;
    }
  }
  return best;
}

}  // namespace

// ---- queries ------------------------------------------------------------------------------------

const std::string& Destructible::GetUID() const {
  static const std::string kNone;
  const UniqueID* uid = unique_id.Get();
  return uid ? uid->unique_id : kNone;
}

std::string Destructible::GetHpUID() const { return HasUID() ? GetUID() + kHpSuffix : std::string(); }

glm::vec3 Destructible::GetPosition() const { return transform().GetPosition(); }

glm::vec3 Destructible::GetCenter() const {
  if (const engine::Object* center = attack_center.Get()) return center->transform.GetPosition();
  return GetPosition() + kUp * kCenterLift;
}

Destructible* Destructible::GetNearest(glm::vec3 pos, float range) {
  return NearestDestructible(pos, range, [](const Destructible&) { return true; });
}

Destructible* Destructible::GetNearestAutoAttack(PlayerCharacter* character, glm::vec3 pos, float range) {
  PlayerCharacterCombat* combat = character ? character->Combat() : nullptr;
  if (!combat) return nullptr;
  return NearestDestructible(pos, range, [combat](Destructible& d) { return combat->CanAutoAttack(&d); });
}

// ---- hits and death -----------------------------------------------------------------------------

void Destructible::StoreHP() const {
  if (PlayerData* pdata = PlayerData::Get()) pdata->SetCustomValue(GetHpUID(), hp);
}

bool Destructible::NearCamera() const {
  const Selectable* s = select.Get();
  return s && s->IsActive() && s->IsNearCamera(kEffectsRange);
}

void Destructible::PlayEffects(const engine::TemplateRef& fx, const AudioClipMedia& sound) const {
  if (!NearCamera()) return;
  if (fx) engine::Instantiate(fx, GetPosition(), kNoRotation);
  if (TheAudio* audio = TheAudio::Get(); audio && sound) audio->PlaySFX(kSoundChannel, sound.ptr, kSoundVolume, true);
}

void Destructible::TakeDamage(int damage) {
  if (dead) return;
  // Armour never makes a hit free.
  hp -= std::max(damage - armor, 1);
  WakeFrames();  // its bar and regeneration
  StoreHP();
  if (shake_on_hit) ShakeFX(1.0f, 0.2f);
  PlayEffects(hit_fx, hit_sound);
  engine::Ref<Destructible> self(this);
  onDamaged.Invoke();
  if (self && hp <= 0) Kill();
}

void Destructible::Heal(int value) {
  if (dead) return;
  hp = std::min(hp + value, max_hp);
  WakeFrames();
  StoreHP();
}

void Destructible::Kill() {
  if (dead) return;
  SpawnLoots();
  GiveXPLoot();
  DropStorage();
  KillNoLoot();
}

void Destructible::KillNoLoot() {
  if (dead) return;
  dead = true;
  hp = 0;
  for (auto& ref : colliders)
    if (engine::Collider* c = ref.Get()) c->SetEnabled(false);
  if (PlayerData* pdata = PlayerData::Get()) {
    pdata->RemoveObject(GetUID());
    pdata->RemoveCustomValue(GetHpUID());
  }
  PlayEffects(death_fx, death_sound);
  engine::Ref<Destructible> self(this);
  onDeath.Invoke();
  if (!self) return;
  if (Selectable* s = select.Get())
    s->Destroy(destroy_delay);
  else
    runtime().Destroy(object(), destroy_delay);
}

void Destructible::KillIn(float delay) { StartRoutine(KillRoutine(delay)); }

engine::Routine Destructible::KillRoutine(float delay) {
  co_await engine::WaitSeconds{delay};
  Kill();
}

// ---- loot ---------------------------------------------------------------------------------------

void Destructible::SpawnLoots() {
  for (const CraftData* loot : loots) SpawnLoot(loot, 1);
  for (const RandomLoot& loot : loots_random)
    if (engine::Rand().Range(0.0f, 1.0f) < loot.probability) SpawnLoot(loot.item, 1);
}

void Destructible::SpawnLoot(const CraftData* item, int quantity) {
  if (!item) return;
  const glm::vec3 pos = OnGround(GetLootRandomPos());
  if (const ItemData* idata = item->GetItem()) {
    Item::Create(idata, pos, quantity);
  } else if (const ConstructionData* cdata = item->GetConstruction()) {
    Construction::Create(cdata, pos);
  } else if (const PlantData* pdata = item->GetPlant()) {
    Plant::Create(pdata, pos, 0);
  }
}

glm::vec3 Destructible::GetLootRandomPos() const {
  const float radius = engine::Rand().Range(kLootRadiusMin, kLootRadiusMax);
  const float angle = engine::Rand().Range(0.0f, glm::two_pi<float>());
  return GetPosition() + glm::vec3(std::cos(angle), 0.0f, std::sin(angle)) * radius;
}

// A loot point is on the circle at the object's own height; on a slope that is in the air on
// one side and under the ground on the other, where the item's drop to the ground cannot save
// it. So it goes onto the first surface below a point above it, past this object's colliders.
glm::vec3 Destructible::OnGround(glm::vec3 pos) const {
  engine::Physics::SyncTransforms();
  const glm::vec3 from = pos + kUp * kGroundSearch;
  for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(from, -kUp, kGroundSearch * 2.0f)) {
    if (!hit.collider || hit.collider->object().GetComponentInParent<Destructible>() == this) continue;
    if (hit.collider->object().GetComponentInParent<PlayerCharacter>()) continue;
    return hit.point;
  }
  return pos;
}

void Destructible::GiveXPLoot() {
  PlayerData* pdata = PlayerData::Get();
  if (!pdata || xp == 0) return;
  for (const PlayerCharacter* player : PlayerCharacter::GetAll())
    pdata->GetPlayerCharacter(player->player_id)->GainXP(xp);
}

void Destructible::DropStorage() {
  PlayerData* pdata = PlayerData::Get();
  // Looked up without making one: most objects have no storage.
  InventoryData* storage = pdata && HasUID() ? pdata->inventories.get(GetUID()) : nullptr;
  if (!storage || storage->type != InventoryType::Storage) return;
  // What is spilled leaves the record, so a save never holds a stack twice (on the ground and in
  // the dead object's storage); stacks of unknown items stay, in case their content comes back.
  std::vector<int> spilled;
  for (const auto& [slot, stack] : storage->items) {
    const ItemData* item = stack.GetItem();
    if (!item || stack.quantity < 1) continue;
    Item::Create(item, OnGround(GetLootRandomPos()), stack.quantity, stack.durability, stack.uid);
    spilled.push_back(slot);
  }
  for (int slot : spilled) storage->items.erase(slot);
  if (storage->items.empty()) pdata->inventories.erase(GetUID());
}

// ---- shaking ------------------------------------------------------------------------------------

// A hit during a shake keeps the rest point of the running one, so that the object does not
// creep away from where it stands over many hits.
void Destructible::ShakeFX(float intensity, float duration) {
  if (!is_shaking) shake_center = transform().GetPosition();
  is_shaking = true;
  WakeFrames();
  shake_timer = duration;
  shake_intensity = intensity;
}

void Destructible::UpdateShake(float dt) {
  if (!is_shaking) return;
  shake_timer -= dt;
  engine::Transform& t = transform();
  if (shake_timer > 0.0f) {
    const float s = shake_timer;
    shake_vector = glm::vec3(std::cos(s * glm::pi<float>() * 16.0f) * 0.02f, 0.0f,
                             std::sin(s * glm::pi<float>() * 8.0f) * 0.01f);
    t.SetPosition(t.GetPosition() + shake_vector * shake_intensity);
  } else if (shake_timer > -kSettleTime) {
    t.SetPosition(glm::mix(t.GetPosition(), shake_center, std::clamp(kSettleRate * dt, 0.0f, 1.0f)));
  } else {
    // The settling eases most of the way back; the rest point itself ends the shake.
    t.SetPosition(shake_center);
    is_shaking = false;
  }
}

// ---- regeneration -------------------------------------------------------------------------------

// The regained points are saved as they come, so a save holds the object as it stands.
void Destructible::UpdateRegen(float dt) {
  const TheGame* game = TheGame::Get();
  if (dead || !game || hp_regen <= kRegenThreshold || hp >= max_hp) return;
  hp_regen_val += game->GetGameTimeSpeedPerSec() * dt;
  if (hp_regen_val < 1.0f) return;
  hp_regen_val -= 1.0f;
  hp += 1;
  StoreHP();
}

// ---- lifecycle ----------------------------------------------------------------------------------

void Destructible::OnCreate() {
  engine::Object& self = object();
  shake_center = self.transform.GetPosition();
  unique_id = self.GetComponent<UniqueID>();
  select = self.GetComponent<Selectable>();
  colliders.clear();
  for (engine::Collider* c : self.GetComponentsInChildren<engine::Collider>()) colliders.emplace_back(c);
  max_hp = hp;
}

void Destructible::OnStart() {
  PlayerData* pdata = PlayerData::Get();
  if (!pdata) return;
  // What the scene placed and the player removed stays away; a creature that went off with the
  // player keeps that uid under a record of its own and is made from it.
  const Craftable* made = GetComponent<Craftable>();
  if (pdata->IsObjectRemoved(GetUID()) && !(made && made->was_spawned)) {
    runtime().Destroy(object());
    return;
  }
  if (HasUID() && pdata->HasCustomValue(GetHpUID())) hp = pdata->GetCustomValue(GetHpUID());
}

void Destructible::OnFrame() {
  if (const TheGame* game = TheGame::Get(); game && game->IsPaused()) return;
  const float dt = engine::DeltaTime();
  UpdateShake(dt);
  if (!dead && !hbar && hp_bar && hp >= 1 && hp < max_hp) {
    if (engine::Object* bar = engine::Instantiate(hp_bar, &object())) {
      hbar = bar->GetComponentInChildren<HPBar>();
      if (HPBar* h = hbar.Get()) h->target = this;
    }
  }
  UpdateRegen(dt);
  // Whole and still: nothing to do until a hit or a heal wakes it.
  if (!is_shaking && (dead || hp >= max_hp)) SleepFrames();
}

}  // namespace tw
