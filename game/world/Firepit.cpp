#include "game/world/Firepit.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/core/PlayerData.h"
#include "game/core/UniqueID.h"
#include "game/world/Buildable.h"
#include "game/world/Construction.h"
#include "game/world/RegistryQueries.h"
#include "game/world/Selectable.h"
#include "game/world/StationClock.h"

namespace tw {

// After the construction (0), so a build gives the pit its record's uid before the pit stores
// its fuel under it.
TW_REGISTER_COMPONENT(Firepit, 10)

namespace {

const bool kInstalled = [] {
  engine::Runtime::AddShutdownHook([] { Firepit::firepit_list.Clear(); });
  return true;
}();

void Show(engine::Object* o, bool shown) {
  if (o && o->IsActiveSelf() != shown) o->SetActive(shown);
}

}  // namespace

std::string Firepit::GetFireUID() const {
  const UniqueID* uid = unique_id.Get();
  return uid && uid->HasUID() ? uid->unique_id + kFireSuffix : std::string();
}

glm::vec3 Firepit::GetPosition() const { return transform().GetPosition(); }

Firepit* Firepit::GetNearest(glm::vec3 pos, float range) { return NearestIn(firepit_list, pos, range); }

void Firepit::AddFuel(float value) {
  fuel += value;
  is_on = fuel > 0.0f;
  SaveFuel();
  // Relit at once: the cooking actions see the fire in the same frame.
  Refresh();
}

void Firepit::SaveFuel() {
  // Halves to the even neighbour: 0.5 is out after a load, 1.5 burns two more hours.
  if (PlayerData* pdata = PlayerData::Get()) pdata->SetCustomValue(GetFireUID(), static_cast<int>(std::nearbyint(fuel)));
}

void Firepit::Refresh() {
  is_on = fuel > 0.0f;
  Show(fire_fx.Get(), is_on);
  Show(fuel_model.Get(), fuel > 0.0f);
  if (Selectable* s = select.Get(); s && fire_group) {
    if (is_on && !s->HasGroup(fire_group)) s->AddGroup(fire_group);
    else if (!is_on && s->HasGroup(fire_group)) s->RemoveGroup(fire_group);
  }
}

void Firepit::OnCreate() {
  firepit_list.Add(this, list_slot_);
  select = GetComponent<Selectable>();
  construction = GetComponent<Construction>();
  buildable = GetComponent<Buildable>();
  unique_id = GetComponent<UniqueID>();
  Show(fire_fx.Get(), false);
  Show(fuel_model.Get(), false);
  // Listened to from creation rather than start: a pit made finished at once is built before
  // its first frame.
  if (Buildable* build = buildable.Get()) build->onBuild.Add(this, [this] { OnBuild(); });
}

void Firepit::OnStart() {
  if (Selectable* s = select.Get(); s && fire_group) s->RemoveGroup(fire_group);
  const Construction* c = construction.Get();
  const Buildable* build = buildable.Get();
  const bool placed_in_scene = !(c && c->was_spawned) && !(build && build->IsBuilding());
  if (placed_in_scene) fuel = start_fuel;
  const PlayerData* pdata = PlayerData::Get();
  const std::string key = GetFireUID();
  if (pdata && pdata->HasCustomValue(key)) fuel = static_cast<float>(pdata->GetCustomValue(key));
  Refresh();
}

void Firepit::OnBuild() {
  fuel = start_fuel;
  SaveFuel();
  Refresh();
}

void Firepit::OnFrame() {
  if (station_clock::Paused()) return;
  if (is_on) {
    // Never below empty: wood added to a dead fire counts in full.
    fuel = std::max(fuel - station_clock::HoursThisFrame(), 0.0f);
    SaveFuel();
  }
  Refresh();
}

void Firepit::OnDestroy() { firepit_list.Remove(list_slot_); }

std::string Firepit::GetTooltipInfo() const {
  if (!is_on) return "Out: add wood to light it";
  const int minutes = static_cast<int>(std::ceil(fuel * 60.0f));
  return minutes >= 60 ? fmt::format("Burning: {} h {:02} min of fuel", minutes / 60, minutes % 60)
                       : fmt::format("Burning: {} min of fuel", minutes);
}

}  // namespace tw
