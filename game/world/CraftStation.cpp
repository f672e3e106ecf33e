/*
 * Keeps the list of stations, finds the one that serves a position and opens the crafting panel of
 * the player who uses a station. A station is listed from creation to destruction, so one still
 * being placed is in the list too and the search has to pass over it.
 */
#include "game/world/CraftStation.h"

#include <glm/geometric.hpp>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/player/PlayerCharacter.h"
#include "game/ui/CraftPanel.h"
#include "game/world/Buildable.h"
#include "game/world/Selectable.h"

namespace tw {

TW_REGISTER_COMPONENT(CraftStation, 0)

namespace {

const bool kInstalled = [] {
  engine::Runtime::AddShutdownHook([] { CraftStation::station_list.Clear(); });
  return true;
}();

}  // namespace

void CraftStation::OnCreate() {
  station_list.Add(this, station_slot_);
  select = GetComponent<Selectable>();
  buildable = GetComponent<Buildable>();
  if (Selectable* s = select.Get()) s->onUse.Add(*this, [this](PlayerCharacter* player) { OnUse(player); });
}

void CraftStation::OnDestroy() { station_list.Remove(station_slot_); }

bool CraftStation::IsGhost() const {
  const Buildable* build = buildable.Get();
  return build && build->IsBuilding();
}

glm::vec3 CraftStation::GetPosition() const { return transform().GetPosition(); }

CraftStation* CraftStation::GetNearestInRange(glm::vec3 pos) {
  CraftStation* best = nullptr;
  float min_dist = kMaxRange;
  for (CraftStation* station : station_list.Raw()) {
    if (!station || station->IsGhost()) continue;
    const float d = glm::distance(station->GetPosition(), pos);
    // Both comparisons are strict: with a range of 3, a station 2.9 away qualifies and one exactly
    // 3 away does not. Starting min_dist at kMaxRange also caps larger ranges at 99.
    if (d < station->range && d < min_dist) {
      min_dist = d;
      best = station;
    }
  }
  return best;
}

void CraftStation::OnUse(PlayerCharacter* player) {
  if (!open_on_use) return;
  CraftPanel* panel = player ? CraftPanel::Get(player->player_id) : nullptr;
  if (panel && !panel->IsVisible()) panel->Show();
}

}  // namespace tw
