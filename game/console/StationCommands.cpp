/*
 * Opens whichever station is nearest to the player: a chest, a mixing pot or a crafting station.
 * The nearest of each kind is found first, then the three distances are compared and the winner's
 * panel is opened. A kind with nothing in reach keeps the largest float as its distance, so it
 * loses to one that was found.
 */
#include "game/console/StationCommands.h"

#include <limits>
#include <string>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/Object.h"
#include "game/console/ConsoleArgs.h"
#include "game/console/ConsoleWorld.h"
#include "game/content/ConstructionData.h"
#include "game/content/GroupData.h"
#include "game/player/PlayerCharacter.h"
#include "game/ui/CraftPanel.h"
#include "game/ui/MixingPanel.h"
#include "game/ui/StoragePanel.h"
#include "game/world/Construction.h"
#include "game/world/CraftStation.h"
#include "game/world/MixingPot.h"
#include "game/world/Selectable.h"
#include "game/world/Storage.h"

namespace tw {

namespace {

// What the player would call it: its content's title, else the object's name.
std::string NameOf(const Selectable& select) {
  const Construction* c = select.GetComponent<Construction>();
  return c && c->data && !c->data->title.empty() ? c->data->title : select.object().name;
}

// The nearest of the stations whose selectable can be used from pos; distance is set to its.
template <class Station>
Station* NearestInReach(const std::vector<Station*>& stations, glm::vec3 pos, float& distance) {
  // The caller passes distance in at its starting limit, and it stays there when null is returned.
  // A returned station has a non-null selectable, which Open relies on when it asks for the name.
  Station* best = nullptr;
  for (Station* station : stations) {
    const Selectable* select = station ? station->GetSelectable() : nullptr;
    if (!select || !select->CanBeInteracted() || !select->IsInUseRange(pos)) continue;
    const float d = glm::distance(select->GetPosition(), pos);
    if (d < distance) {
      distance = d;
      best = station;
    }
  }
  return best;
}

}  // namespace

ConsoleAnswer StationCommands::Open(const ConsoleArgs&) {
  PlayerCharacter& player = ConsoleWorld::Player();
  ConsoleWorld::SaveData();
  const glm::vec3 pos = player.GetPosition();
  float storage_distance = std::numeric_limits<float>::max();
  float pot_distance = std::numeric_limits<float>::max();
  Storage* storage = NearestInReach(Storage::GetAll(), pos, storage_distance);
  MixingPot* pot = NearestInReach(MixingPot::GetAll(), pos, pot_distance);
  // The station the crafting panel takes its categories from here, if any.
  CraftStation* station = CraftStation::GetNearestInRange(pos);
  // Measured from the station itself, whereas chests and pots are measured from their selectable.
  const float station_distance =
      station ? glm::distance(station->GetPosition(), pos) : std::numeric_limits<float>::max();
  if (!storage && !pot && !station)
    return ConsoleAnswer::Refused("there is no chest, mixing pot or crafting station within reach");

  // Strictly nearer than both, so a tie goes to the container: with the station and a chest both
  // at 1.5, the chest opens.
  if (station && station_distance < storage_distance && station_distance < pot_distance) {
    const Selectable* select = station->select.Get();
    const std::string name = select ? NameOf(*select) : station->object().name;
    CraftPanel* panel = CraftPanel::Get(player.player_id);
    if (!panel) return ConsoleAnswer::Refused("this interface has no crafting panel");
    // A panel already on screen is left as it is, and the answer is the same.
    if (!panel->IsVisible()) panel->Show();
    std::string categories;
    // Joins the group titles with commas, using the id of a group without a title and skipping
    // null entries: a title "Tools" and an untitled "food" give "Tools, food".
    for (const GroupData* group : station->craft_groups)
      if (group) categories += (categories.empty() ? "" : ", ") + (group->title.empty() ? group->group_id : group->title);
    return ConsoleAnswer::Ok(fmt::format("opened the crafting panel at the {} ({})", name, categories));
  }
  // A chest wins a tie with a pot.
  if (storage && storage_distance <= pot_distance) {
    const std::string name = NameOf(*storage->GetSelectable());
    // Refused before anything opens, so a chest without a uid never reaches OpenStorage.
    if (storage->GetUID().empty()) return ConsoleAnswer::Refused(fmt::format("the {} has no uid and cannot be opened", name));
    StoragePanel* panel = StoragePanel::Get(player.player_id);
    if (!panel) return ConsoleAnswer::Refused("this interface has no storage panel");
    storage->OpenStorage(&player);
    return ConsoleAnswer::Ok(fmt::format("opened the {} ({} slots, uid {})", name, storage->storage_size, storage->GetUID()));
  }
  // The pot is not null here: something was found, and neither the crafting station nor the chest
  // was the nearest.
  const std::string name = NameOf(*pot->GetSelectable());
  if (pot->GetUID().empty()) return ConsoleAnswer::Refused(fmt::format("the {} has no uid and cannot be opened", name));
  // Only the panel's presence is tested; the pot itself opens it for the player.
  if (!MixingPanel::Get()) return ConsoleAnswer::Refused("this interface has no mixing panel");
  pot->OpenMixing(&player);
  return ConsoleAnswer::Ok(fmt::format("opened the {} ({} slots, uid {})", name, pot->max_items, pot->GetUID()));
}

}  // namespace tw
