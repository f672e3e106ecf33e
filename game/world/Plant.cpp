/*
 * Runs a plant from sowing to death against the save's clock. OnBuild writes the record and takes
 * its uid, under which the growth start, water and fruit values are then kept. OnFrame looks at
 * the clock and calls GrowPlant, which puts a new object in this one's place, or GrowFruit.
 * OnDeath clears what was saved, unless the plant was merely replaced by its next stage. Code that
 * changes water, fruit or soil must also call WakeFrames, because an unchanged plant sleeps.
 */
#include "game/world/Plant.h"

#include <algorithm>

#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/core/PlayerCharacterData.h"
#include "game/core/PlayerData.h"
#include "game/core/RoundHalfEven.h"
#include "game/core/TheAudio.h"
#include "game/core/TheGame.h"
#include "game/core/UniqueID.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterInventory.h"
#include "game/world/Buildable.h"
#include "game/world/Destructible.h"
#include "game/world/Item.h"
#include "game/world/RegistryQueries.h"
#include "game/world/Selectable.h"
#include "game/world/Soil.h"

namespace tw {

// After the selectables (-30), placement (-10) and soil (0 too, but soil registers at creation).
TW_REGISTER_COMPONENT(Plant, 0)

namespace {

constexpr const char* kGatherChannel = "plant";
constexpr float kGatherVolume = 0.8f;

const bool kInstalled = [] {
  engine::Runtime::AddShutdownHook([] { Plant::plant_list.Clear(); });
  return true;
}();

std::string CurrentScene() {
  engine::Runtime* rt = engine::Runtime::CurrentOrNull();
  return rt ? rt->ActiveSceneName() : std::string();
}

// Never below 1: a plant without data or stage templates counts as a single stage, so at stage 0
// it is already fully grown.
int StageCount(const PlantData* data) {
  return data ? std::max(1, static_cast<int>(data->growth_stage_prefabs.size())) : 1;
}

// Custom values are stored as whole numbers, so an hour count has to be rounded before it can
// serve as a start time.
int TotalHoursRounded(const PlayerData& pdata) { return RoundToInt(pdata.GetTotalTime()); }

}  // namespace

// ---- making plants --------------------------------------------------------------------------------

Plant* Plant::Make(const PlantData* data, int stage, glm::vec3 pos, const glm::quat* rot) {
  if (!data) return nullptr;
  const engine::TemplateRef& prefab = data->GetStagePrefab(stage);
  if (!prefab) return nullptr;
  engine::Object* o = rot ? engine::Instantiate(prefab, pos, *rot) : engine::Instantiate(prefab);
  if (!o) return nullptr;
  Plant* plant = o->GetComponent<Plant>();
  if (!plant || !plant->buildable || !plant->unique_id) {
    // Without them it could never be placed or keep its record.
    spdlog::warn("Plant template {} needs a Plant, a Buildable and a UniqueID: {} not sown", prefab.name, data->id);
    engine::Runtime::Current().Destroy(*o);
    return nullptr;
  }
  // Without a rotation the object keeps the one it was instantiated with, and only its position is
  // set.
  if (!rot) o->transform.SetPosition(pos);
  plant->data = data;
  plant->nb_stages = StageCount(data);
  // Tells OnDeath that no scene object lies behind this plant, so there is none to mark as
  // removed.
  plant->was_spawned = true;
  return plant;
}

Plant* Plant::Spawn(const std::string& uid, engine::Transform* parent) {
  PlayerData* pdata = PlayerData::Get();
  const SowedPlantData* record = pdata ? pdata->GetSowedPlant(uid) : nullptr;
  // A record of another scene is refused here, so a caller may try uids without sorting them by
  // scene first.
  if (!record || record->scene != CurrentScene()) return nullptr;
  const glm::vec3 pos = record->pos;
  const glm::quat rot = record->rot;
  const int stage = record->growth_stage;
  Plant* plant = Make(PlantData::Get(record->plant_id), stage, pos, &rot);
  if (!plant) return nullptr;
  if (parent) plant->transform().SetParent(parent, true);
  plant->growth_stage = stage;
  plant->unique_id->unique_id = uid;
  return plant;
}

Plant* Plant::CreateBuildMode(const PlantData* data, glm::vec3 pos, int stage) {
  Plant* plant = Make(data, stage, pos, nullptr);
  // With three stage templates, stages 0 to 2 are taken over; -1 or 3 leaves the growth_stage that
  // came with the template.
  if (plant && data && stage >= 0 && stage < static_cast<int>(data->growth_stage_prefabs.size()))
    plant->growth_stage = stage;
  return plant;
}

Plant* Plant::Create(const PlantData* data, glm::vec3 pos, int stage) {
  Plant* plant = CreateBuildMode(data, pos, stage);
  if (plant) plant->buildable->FinishBuild();
  return plant;
}

Plant* Plant::Create(const PlantData* data, glm::vec3 pos, glm::quat rot, int stage) {
  Plant* plant = CreateBuildMode(data, pos, stage);
  if (!plant) return nullptr;
  // The rotation goes in before FinishBuild, since OnBuild writes the current transform into the
  // record.
  plant->transform().SetRotation(rot);
  plant->buildable->FinishBuild();
  return plant;
}

// ---- time and water -------------------------------------------------------------------------------

std::string Plant::KeyOf(const char* suffix) const { return HasUID() ? GetUID() + suffix : std::string(); }
std::string Plant::GetFruitUID() const { return KeyOf(kFruitSuffix); }
std::string Plant::GetWateredUID() const { return KeyOf(kWaterSuffix); }
std::string Plant::GetGrowTimeUID() const { return KeyOf(kGrowTimeSuffix); }

int Plant::GetGrowTime() const {
  const PlayerData* pdata = PlayerData::Get();
  return pdata ? pdata->GetCustomValue(GetGrowTimeUID()) : 0;
}

void Plant::ResetGrowTime() {
  // An empty check has minute -1, which no running clock gives, so the next OnFrame cannot take
  // the plant for unchanged.
  last_check_ = {};
  PlayerData* pdata = PlayerData::Get();
  if (!pdata) return;
  // The unit of the stored start follows time_type, a day number or rounded total hours, and
  // TimeFinished reads it back the same way. Any other time type stores nothing and never
  // finishes.
  if (time_type == TimeType::GameDays) pdata->SetCustomValue(GetGrowTimeUID(), pdata->day);
  else if (time_type == TimeType::GameHours) pdata->SetCustomValue(GetGrowTimeUID(), TotalHoursRounded(*pdata));
}

bool Plant::TimeFinished(float duration) const {
  const PlayerData* pdata = PlayerData::Get();
  if (!pdata) return false;
  const int start = GetGrowTime();
  // Days compare whole numbers: a start on day 4 with a duration of 1.0 is finished once day 5
  // begins, however late on day 4 it started.
  if (time_type == TimeType::GameDays) return pdata->day >= start + RoundToInt(duration);
  // Hours compare against the rounded start: begun at 10.6, the start is stored as 11, so a
  // duration of 2.0 is over just after 13.0.
  if (time_type == TimeType::GameHours) return pdata->GetTotalTime() > duration + static_cast<float>(start);
  return false;
}

bool Plant::GrowTimeFinished() const { return TimeFinished(grow_time); }
bool Plant::FruitGrowTimeFinished() const { return TimeFinished(fruit_grow_time); }

bool Plant::HasWater() const {
  const PlayerData* pdata = PlayerData::Get();
  const bool own = pdata && pdata->GetCustomValue(GetWateredUID()) > 0;
  const Soil* tile = soil.Get();
  return own || (tile && tile->IsWatered());
}

void Plant::Water() {
  last_check_ = {};
  WakeFrames();
  // Asked before the tile is watered, which would make the answer true. Leaving here keeps a
  // second watering from restarting the growth period.
  if (HasWater()) return;
  if (Soil* tile = soil.Get()) tile->Water();
  if (PlayerData* pdata = PlayerData::Get()) pdata->SetCustomValue(GetWateredUID(), 1);
  ResetGrowTime();
}

void Plant::RemoveWater() {
  last_check_ = {};
  WakeFrames();
  if (PlayerData* pdata = PlayerData::Get()) pdata->SetCustomValue(GetWateredUID(), 0);
  // The tile dries as well, so another plant on it is left with its own water value alone.
  if (Soil* tile = soil.Get()) tile->RemoveWater();
}

// ---- growth and fruit -----------------------------------------------------------------------------

void Plant::GrowPlant() {
  if (!IsFullyGrown()) GrowPlant(growth_stage + 1);
}

void Plant::GrowPlant(int grow_stage) {
  PlayerData* pdata = PlayerData::Get();
  // A plant that was already replaced stays in the scene until its destruction takes effect;
  // replaced_ keeps it from growing a second successor.
  if (!data || !pdata || replaced_ || growth_stage < 0 || growth_stage >= nb_stages) return;
  // The next stage is made first: one that cannot be made leaves this plant and its record as
  // they are, so nothing is lost. It stands where the record says, as a spawn would put it.
  const SowedPlantData* record = SaveData();
  const engine::Transform& t = transform();
  const glm::vec3 pos = record ? glm::vec3(record->pos) : t.GetPosition();
  const glm::quat rot = record ? glm::quat(record->rot) : t.GetRotation();
  Plant* next = Make(data, grow_stage, pos, &rot);
  if (!next) {
    stage_unmade_ = true;  // its timer no longer tries, every frame, what failed
    spdlog::warn("Plant {}: stage {} cannot be made; it stays at stage {}", data->id, grow_stage, growth_stage);
    return;
  }
  std::string uid = GetUID();
  // A sowed plant keeps its uid, so the values stored under it pass to the next stage. A
  // scene-placed one gets the uid of its new record.
  if (record) {
    pdata->GrowPlant(uid, grow_stage);
  } else {
    // A designer-placed plant becomes a sowed one: the scene's copy must not come back.
    pdata->RemoveObject(uid);
    uid = pdata->AddPlant(data->id, CurrentScene(), pos, rot, grow_stage)->uid;
  }
  next->growth_stage = grow_stage;
  next->unique_id->unique_id = uid;
  // Both calls write under this object's uid. For a sowed plant that is also the next stage's uid,
  // so its period starts now and it waits for fresh water. For a scene-placed plant the values are
  // removed again below, and the new object sets its own start in OnStart.
  ResetGrowTime();
  RemoveWater();
  // The scene's copy is gone for good, and with it what was kept under its uid.
  if (!record) RemoveCustomValues();
  // Set before Destroy: if the selectable reports the destruction, OnDeath must not delete the
  // record that the next stage now lives under.
  replaced_ = true;
  // Off the list at once, so a search by uid does not meet two plants with the same one.
  Unlist();
  runtime().Destroy(object());
}

void Plant::GrowFruit() {
  has_fruit = true;
  WakeFrames();
  if (PlayerData* pdata = PlayerData::Get()) pdata->SetCustomValue(GetFruitUID(), 1);
  // Bearing fruit uses up the water. The growth start stays as it is until RemoveFruit resets it.
  RemoveWater();
}

void Plant::RemoveFruit() {
  has_fruit = false;
  WakeFrames();
  // Growth and fruit count from the same stored start, so picking the fruit also restarts the wait
  // for the next stage.
  ResetGrowTime();
  if (PlayerData* pdata = PlayerData::Get()) pdata->SetCustomValue(GetFruitUID(), 0);
}

void Plant::Harvest(PlayerCharacter* character) {
  PlayerCharacterInventory* inventory = character ? character->Inventory() : nullptr;
  // Room is checked first: with a full inventory the fruit stays on the plant.
  if (!fruit || !has_fruit || !inventory || !inventory->CanTakeItem(fruit, 1)) return;
  const engine::Object* model = fruit_model.Get();
  const glm::vec3 from = model ? model->transform.GetPosition() : GetPosition();
  inventory->GainItem(fruit, 1, from);
  // Must come before Kill: OnDeath drops a fruit for a plant that still bears one, and the player
  // would get two.
  RemoveFruit();
  if (death_on_harvest) Kill();
  if (TheAudio* audio = TheAudio::Get(); audio && gather_audio)
    audio->PlaySFX(kGatherChannel, gather_audio.ptr, kGatherVolume);
  if (gather_fx) engine::Instantiate(gather_fx, GetPosition(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

// ---- death ----------------------------------------------------------------------------------------

// A plant without a Destructible dies through its selectable, as a construction does.
void Plant::Kill() {
  if (Destructible* d = destruct.Get())
    d->Kill();
  else if (Selectable* select = selectable.Get())
    select->Destroy(0.0f);
  else
    runtime().Destroy(object());
}

void Plant::KillNoLoot() {
  if (Destructible* d = destruct.Get())
    d->KillNoLoot();
  else
    Kill();
}

void Plant::OnDeath() {
  // Runs its course once. A replaced plant did not die, so it counts no kill and leaves the record
  // alone.
  if (dead_ || replaced_) return;
  dead_ = true;
  Unlist();
  PlayerData* pdata = PlayerData::Get();
  if (!pdata) return;
  // The kill is added for each listed player, whoever caused it.
  if (data)
    for (const PlayerCharacter* player : PlayerCharacter::GetAll())
      pdata->GetPlayerCharacter(player->player_id)->AddKillCount(data->id, 1);
  pdata->RemovePlant(GetUID());
  RemoveCustomValues();
  // A plant placed in the scene would be there again at the next load, so its uid is noted as
  // removed; OnStart looks for such plants.
  if (!was_spawned) pdata->RemoveObject(GetUID());
  const engine::Transform& t = transform();
  if (has_fruit && fruit) Item::Create(fruit, t.GetPosition(), 1);
  // The successor starts at stage 0 in the same place, with a new record and uid from OnBuild, so
  // clearing the old uid's values above does not touch it.
  if (data && regrow_on_death) Create(data, t.GetPosition(), t.GetRotation(), 0);
}

void Plant::OnBuild() {
  PlayerData* pdata = PlayerData::Get();
  UniqueID* uid = unique_id.Get();
  if (!data || !pdata || !uid) return;
  const engine::Transform& t = transform();
  // The uid comes first: ResetGrowTime below builds its key from it, and a plant without a uid has
  // an empty key.
  uid->unique_id = pdata->AddPlant(data->id, CurrentScene(), t.GetPosition(), t.GetRotation(), growth_stage)->uid;
  AttachSoil();
  ResetGrowTime();
  WakeFrames();
}

void Plant::RemoveCustomValues() {
  PlayerData* pdata = PlayerData::Get();
  if (!pdata || !HasUID()) return;
  for (const char* suffix : {kGrowTimeSuffix, kWaterSuffix, kFruitSuffix}) pdata->RemoveCustomValue(KeyOf(suffix));
}

void Plant::AttachSoil() {
  // WakeFrames follows because the tile's water is part of what OnFrame compares, and a new tile
  // may change it.
  soil = Soil::GetNearest(GetPosition(), soil_range);
  WakeFrames();
}

void Plant::Unlist() {
  plant_list.Remove(plant_slot_);
  clock_watch_.Leave(plant_list.Raw(), *this);
  Craftable::Unlist();
}

// The plant stays listed for queries but gives up the clock watch, whose work is done in OnFrame.
void Plant::OnDeactivate() { clock_watch_.Leave(plant_list.Raw(), *this); }

// ---- state ----------------------------------------------------------------------------------------

bool Plant::IsDead() const {
  const Destructible* d = destruct.Get();
  return dead_ || (d && d->IsDead());
}

bool Plant::IsBuilt() const {
  const Buildable* build = buildable.Get();
  // A plant without a Buildable counts as built.
  return !IsDead() && !(build && build->IsBuilding());
}

SowedPlantData* Plant::SaveData() const {
  PlayerData* pdata = PlayerData::Get();
  return pdata && HasUID() ? pdata->GetSowedPlant(GetUID()) : nullptr;
}

const CraftData* Plant::GetData() const { return data; }

// ---- registry queries -----------------------------------------------------------------------------

Plant* Plant::GetNearest(glm::vec3 pos, float range) {
  return NearestIn(plant_list, pos, range, [](const Plant& p) { return p.IsBuilt(); });
}

int Plant::CountInRange(glm::vec3 pos, float range) {
  return CountIn(plant_list, pos, range, [](const Plant& p) { return p.IsBuilt(); });
}

int Plant::CountInRange(const PlantData* data, glm::vec3 pos, float range) {
  return CountIn(plant_list, pos, range, [data](const Plant& p) { return p.data == data && p.IsBuilt(); });
}

Plant* Plant::GetByUID(const std::string& uid) { return FindByUID(plant_list, uid); }

std::vector<Plant*> Plant::GetAllOf(const PlantData* data) { return AllOf(plant_list, data); }

// ---- lifecycle ------------------------------------------------------------------------------------

void Plant::OnCreate() {
  Craftable::OnCreate();
  plant_list.Add(this, plant_slot_);
  engine::Object& self = object();
  selectable = self.GetComponent<Selectable>();
  buildable = self.GetComponent<Buildable>();
  destruct = self.GetComponent<Destructible>();
  nb_stages = StageCount(data);
  // Hooked at creation because Create calls FinishBuild right after Make; a hook set in OnStart
  // could come too late for the record to be written.
  if (Buildable* build = buildable.Get()) build->onBuild.Add(this, [this] { OnBuild(); });
  if (Selectable* select = selectable.Get()) select->onDestroy.Add(this, [this] { OnDeath(); });
}

void Plant::OnStart() {
  // Checked before anything else, so a plant already removed in this save neither attaches to soil
  // nor writes a new growth start.
  if (IsRemovedSceneObject()) {
    Unlist();
    runtime().Destroy(object());
    return;
  }
  if (engine::Object* model = fruit_model.Get()) model->SetActive(false);
  const Buildable* build = buildable.Get();
  // A ghost still being placed has no final position; OnBuild attaches its soil instead.
  if (!(build && build->IsBuilding())) AttachSoil();
  PlayerData* pdata = PlayerData::Get();
  if (pdata && pdata->HasCustomValue(GetFruitUID())) has_fruit = pdata->GetCustomValue(GetFruitUID()) > 0;
  // Only a missing start is filled in. Resetting it on each load would throw away the growth time
  // already passed.
  if (pdata && !pdata->HasCustomValue(GetGrowTimeUID())) ResetGrowTime();
}

void Plant::OnFrame() {
  const TheGame* game = TheGame::Get();
  const Buildable* build = buildable.Get();
  const PlayerData* pdata = PlayerData::Get();
  // Asked before the early returns below, so a dead or replaced plant that holds the watch still
  // wakes the others.
  const bool watch = clock_watch_.Keeps(plant_list.Raw(), *this);
  // Total time is in hours, so 10.5 becomes minute 630. The plant on watch wakes the sleepers once
  // when that number changes.
  if (watch && pdata && clock_watch_.MinuteTurned(static_cast<int>(pdata->GetTotalTime() * 60.0f)))
    clock_watch_.WakeAll(plant_list.Raw());
  if (replaced_ || dead_) {
    if (!watch) SleepFrames();
    return;
  }
  if ((game && game->IsPaused()) || (build && build->IsBuilding())) return;
  if (pdata) {
    const Soil* tile = soil.Get();
    // These four values decide whether a new look can end differently. The plant's own water is
    // not among them, which is why Water and RemoveWater clear last_check_.
    const ClockCheck now{static_cast<int>(pdata->GetTotalTime() * 60.0f), growth_stage, has_fruit,
                         tile && tile->IsWatered()};
    if (now == last_check_) {
      // The plant on watch must stay awake, or nobody would notice the next minute.
      if (!watch) SleepFrames();
      return;
    }
    last_check_ = now;
  }
  const bool watered_enough = !grow_require_water || HasWater();
  // Growth goes before fruit, and the return is needed because a successful GrowPlant has already
  // put another object in this one's place.
  if (!IsFullyGrown() && !stage_unmade_ && watered_enough && GrowTimeFinished()) {
    GrowPlant(growth_stage + 1);
    return;
  }
  // The model is not switched on in this frame: has_fruit now differs from last_check_, so the
  // next frame passes the comparison and reaches the lines below.
  if (!has_fruit && fruit && (!fruit_require_water || HasWater()) && FruitGrowTimeFinished()) {
    GrowFruit();
    return;
  }
  engine::Object* model = fruit_model.Get();
  if (model && model->IsActiveSelf() != has_fruit) model->SetActive(has_fruit);
}

}  // namespace tw
