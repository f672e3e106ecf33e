/*
 * Water lives in the save data, not in the component: IsWatered reads it on each call, and Water
 * and RemoveWater write it under the key GetWateredUID builds. The field watered only remembers
 * what OnFrame last saw, so the material is swapped on a change alone. A change of water, and the
 * tile's destruction, wake the plants attached to it. OnCreate has to come first, since it finds
 * the uid the key is made from.
 */
#include "game/world/Soil.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/core/PlayerData.h"
#include "game/core/UniqueID.h"
#include "game/world/Plant.h"
#include "game/world/RegistryQueries.h"
#include "game/world/Selectable.h"

namespace tw {

// After the uids (-40), whose key it reads.
TW_REGISTER_COMPONENT(Soil, 0)

namespace {

const bool kInstalled = [] {
  engine::Runtime::AddShutdownHook([] { Soil::soil_list.Clear(); });
  return true;
}();

}  // namespace

std::string Soil::GetWateredUID() const {
  const UniqueID* uid = unique_id.Get();
  return uid && !uid->unique_id.empty() ? uid->unique_id + kWaterSuffix : std::string();
}

void Soil::Water() {
  // Read before the write, so watering a tile that is already wet wakes no plant.
  const bool was = IsWatered();
  if (PlayerData* pdata = PlayerData::Get()) pdata->SetCustomValue(GetWateredUID(), 1);
  if (!was) WakePlants();
}

void Soil::RemoveWater() {
  const bool was = IsWatered();
  if (PlayerData* pdata = PlayerData::Get()) pdata->SetCustomValue(GetWateredUID(), 0);
  if (was) WakePlants();
}

// The plants on a tile sleep between the clock's minutes; the tile's water is theirs too.
void Soil::WakePlants() const {
  // Plants still being built are woken too, while GetPlant skips them.
  for (Plant* plant : Plant::plant_list.Raw())
    if (plant && plant->soil.Get() == this) plant->WakeFrames();
}

bool Soil::IsWatered() const {
  const PlayerData* pdata = PlayerData::Get();
  return pdata && pdata->GetCustomValue(GetWateredUID()) > 0;
}

glm::vec3 Soil::GetPosition() const { return transform().GetPosition(); }

Soil* Soil::GetNearest(glm::vec3 pos, float range) { return NearestIn(soil_list, pos, range); }

Plant* Soil::GetPlant() const {
  for (Plant* plant : Plant::plant_list.Raw())
    if (plant && plant->soil.Get() == this && plant->IsBuilt()) return plant;
  return nullptr;
}

Selectable* Soil::StandIn(Selectable* select) {
  const Soil* tile = select ? select->GetComponent<Soil>() : nullptr;
  const Plant* plant = tile ? tile->GetPlant() : nullptr;
  Selectable* over = plant ? plant->GetSelectable() : nullptr;
  // With no tile, no built plant or a plant that can't be clicked, the argument comes back
  // unchanged, null included.
  return over && over->CanBeClicked() ? over : select;
}

void Soil::OnCreate() {
  soil_list.Add(this, soil_slot_);
  unique_id = GetComponent<UniqueID>();
  if (Selectable* select = GetComponent<Selectable>()) select->onDestroy.Add(this, [this] { OnRemoved(); });
  if (engine::MeshRenderer* surface = mesh.Get(); surface && surface->MaterialCount() > 0)
    original_mat = surface->materials[0].ptr;
}

void Soil::OnFrame() {
  const bool wet = IsWatered();
  engine::MeshRenderer* surface = mesh.Get();
  // A surface without materials at creation is tried again here, before the swap below can replace
  // the dry material in slot 0.
  if (surface && !original_mat && surface->MaterialCount() > 0) original_mat = surface->materials[0].ptr;
  // As watered starts false, a tile loaded wet changes its surface on its first frame with a mesh.
  if (wet != watered && surface && watered_mat) surface->SetMaterial(wet ? watered_mat.ptr : original_mat);
  watered = wet;
}

void Soil::OnRemoved() {
  const std::string key = GetWateredUID();
  if (PlayerData* pdata = PlayerData::Get(); pdata && !key.empty()) pdata->RemoveCustomValue(key);
}

void Soil::OnDestroy() {
  soil_list.Remove(soil_slot_);
  WakePlants();
}

}  // namespace tw
