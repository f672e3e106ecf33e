#include "game/world/Trap.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/core/PlayerData.h"
#include "game/core/UniqueID.h"
#include "game/creatures/Character.h"
#include "game/world/Buildable.h"
#include "game/world/Destructible.h"

namespace tw {

TW_REGISTER_COMPONENT(Trap, 0)

namespace {
void Show(engine::Object* o, bool shown) {
  if (o && o->IsActiveSelf() != shown) o->SetActive(shown);
}
}  // namespace

bool Trap::IsGhost() const {
  const Buildable* build = buildable.Get();
  return build && build->IsBuilding();
}

void Trap::ShowModels() {
  Show(active_model.Get(), !triggered);
  Show(triggered_model.Get(), triggered);
}

std::string Trap::GetTriggeredUID() const {
  const UniqueID* uid = unique_id.Get();
  return uid && uid->HasUID() ? uid->unique_id + kTriggeredSuffix : std::string();
}

// Only a sprung trap has a record, so a save made before traps kept theirs loads them armed.
void Trap::SaveState() {
  PlayerData* pdata = PlayerData::Get();
  const std::string key = GetTriggeredUID();
  if (!pdata || key.empty()) return;
  if (triggered) pdata->SetCustomValue(key, 1);
  else pdata->RemoveCustomValue(key);
}

void Trap::OnStart() {
  buildable = GetComponent<Buildable>();
  unique_id = GetComponent<UniqueID>();
  const PlayerData* pdata = PlayerData::Get();
  const std::string key = GetTriggeredUID();
  if (pdata && !key.empty() && pdata->HasCustomValue(key)) triggered = pdata->GetCustomValue(key) != 0;
  ShowModels();
}

// Counts real time, also while the game is paused, as the arming delay is the player's.
void Trap::OnFrame() { trigger_timer += runtime().time.delta_time; }

// Only a creature springs it: the player, who is no Character, walks over it.
void Trap::OnTriggerEnter(engine::Collider& other) {
  if (triggered) return;
  if (Character* creature = other.object().GetComponentInParent<Character>()) Trigger(creature);
}

void Trap::Trigger(Character* creature) {
  if (IsGhost() || triggered || trigger_timer <= kArmDelay) return;
  triggered = true;
  ShowModels();
  SaveState();
  if (Destructible* body = creature ? creature->GetDestructible() : nullptr) body->TakeDamage(damage);
}

void Trap::Activate() {
  if (!triggered) return;
  triggered = false;
  trigger_timer = 0.0f;
  ShowModels();
  SaveState();
}

std::string Trap::GetTooltipInfo() const {
  if (triggered) return "Sprung: set it again";
  return trigger_timer <= kArmDelay ? "Being set" : "Armed";
}

}  // namespace tw
