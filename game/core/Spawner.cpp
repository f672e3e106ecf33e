/*
 * Runs a timer in game hours that, each time it passes the interval, tries to make one object near
 * the spawner. OnStart restores the timer from the save data, and OnFrame advances it, writes it
 * back and goes through SpawnIfNotMax, which checks the limit before Spawn. Calling Spawn directly
 * skips that limit.
 */
#include "game/core/Spawner.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "game/content/CraftData.h"
#include "game/content/GameData.h"
#include "game/core/PlayerData.h"
#include "game/core/RoundHalfEven.h"
#include "game/core/TheGame.h"
#include "game/core/UniqueID.h"
#include "game/player/PhysicsTool.h"
#include "game/world/Craftable.h"

namespace tw {

TW_REGISTER_COMPONENT(Spawner, 0)

void Spawner::OnCreate() { unique_id = GetComponent<UniqueID>(); }

void Spawner::OnStart() {
  const PlayerData* pdata = PlayerData::Get();
  const std::string key = GetTimerUID();
  if (pdata && pdata->HasCustomValue(key)) spawn_timer = static_cast<float>(pdata->GetCustomValue(key));
}

void Spawner::OnFrame() {
  const TheGame* game = TheGame::Get();
  if (game && game->IsPaused()) return;
  const float speed = game ? game->GetGameTimeSpeed() : TheGame::Settings().game_time_mult;
  // Speed is in game hours per real hour, so dividing by 3600 gives game hours per second: at 360,
  // each second adds 0.1, and an interval of 8 takes about 80 seconds.
  spawn_timer += speed / 3600.0f * runtime().time.delta_time;
  if (PlayerData* pdata = PlayerData::Get()) pdata->SetCustomValue(GetTimerUID(), RoundToInt(spawn_timer));
  if (spawn_timer > spawn_interval) {
    // The timer restarts whether or not an object is made, so a full area or a spot without ground
    // waits a whole interval for the next attempt.
    spawn_timer = 0.0f;
    SpawnIfNotMax();
  }
}

void Spawner::SpawnIfNotMax() {
  if (!IsFull()) Spawn();
}

engine::Object* Spawner::Spawn() {
  if (spawn_data.empty()) return nullptr;
  const CraftData* data = spawn_data[static_cast<size_t>(engine::Rand().Range(0, static_cast<int>(spawn_data.size())))];
  if (!data) return nullptr;
  const float angle = glm::radians(engine::Rand().Range(0.0f, 360.0f));
  const float dist = engine::Rand().Range(0.0f, spawn_radius);
  const glm::vec3 point = transform().GetPosition() + glm::vec3(std::cos(angle), 0.0f, std::sin(angle)) * dist;
  glm::vec3 ground;
  if (!PhysicsTool::FindGroundPosition(point, kGroundSearch, valid_floor_layer, ground)) return nullptr;
  return Craftable::Create(data, ground);
}

int Spawner::CountObjectsInRange() const {
  const glm::vec3 pos = transform().GetPosition();
  int count = 0;
  // The sum runs over the whole list, so spawn_max limits all kinds together: two of one and one
  // of another count as 3.
  for (const CraftData* data : spawn_data) count += Craftable::CountObjectInRadius(data, pos, spawn_max_radius);
  return count;
}

std::string Spawner::GetTimerUID() const {
  const UniqueID* uid = unique_id.Get();
  return uid && uid->HasUID() ? uid->unique_id + kTimerSuffix : std::string();
}

}  // namespace tw
