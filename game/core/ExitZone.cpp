/*
 * Tracks the live zones in a static list and turns a player's entry into a scene change. Creation
 * adds a zone, destruction removes it, and the frame callback advances the timer that the trigger
 * callback checks first.
 */
#include "game/core/ExitZone.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/core/TheGame.h"
#include "game/player/PlayerCharacter.h"

namespace tw {

TW_REGISTER_COMPONENT(ExitZone, 0)

namespace {

const bool kResetOnShutdown = [] {
  engine::Runtime::AddShutdownHook([] { ExitZone::exit_list.clear(); });
  return true;
}();

}  // namespace

void ExitZone::OnCreate() { exit_list.push_back(this); }

void ExitZone::OnDestroy() { std::erase(exit_list, this); }

void ExitZone::OnFrame() { timer += runtime().time.delta_time; }

void ExitZone::OnTriggerEnter(engine::Collider& other) {
  if (timer <= kArrivalGrace) return;
  // The collider may sit on a child of the character, so its parents are searched as well.
  if (!other.object().GetComponentInParent<PlayerCharacter>()) return;
  EnterZone();
}

void ExitZone::EnterZone() {
  if (scene.empty()) return;
  if (TheGame* game = TheGame::Get()) game->TransitionToScene(scene, go_to_index);
}

ExitZone* ExitZone::GetIndex(int index) {
  for (ExitZone* zone : exit_list)
    if (zone->entry_index == index) return zone;
  return nullptr;
}

}  // namespace tw
