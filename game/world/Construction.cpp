/*
 * Makes constructions from their templates, ties them to save records and takes those records away
 * at death. Every maker goes through Make. Spawn then adopts the uid of an existing record, while
 * CreateBuildMode leaves the object without one until FinishBuild fires onBuild and OnBuild writes
 * it. Kill only starts a removal; the bookkeeping is done in OnDeath, which listens to the
 * selectable's onDestroy.
 */
#include "game/world/Construction.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/content/ConstructionData.h"
#include "game/core/PlayerData.h"
#include "game/core/UniqueID.h"
#include "game/player/PlayerCharacter.h"
#include "game/world/Buildable.h"
#include "game/world/Destructible.h"
#include "game/world/RegistryQueries.h"
#include "game/world/Selectable.h"

namespace tw {

// After the selectables (-30) and placement (-10), whose events it listens to.
TW_REGISTER_COMPONENT(Construction, 0)

namespace {

// The registry is static and outlives the runtime, so it is emptied at shutdown and keeps no
// pointers to objects of a runtime that has ended.
const bool kInstalled = [] {
  engine::Runtime::AddShutdownHook([] { Construction::construct_list.Clear(); });
  return true;
}();

std::string CurrentScene() {
  engine::Runtime* rt = engine::Runtime::CurrentOrNull();
  return rt ? rt->ActiveSceneName() : std::string();
}

}  // namespace

// ---- making constructions -----------------------------------------------------------------------

Construction* Construction::Make(const ConstructionData* data, glm::vec3 pos, const glm::quat* rot) {
  if (!data || !data->construction_prefab) return nullptr;
  engine::Object* o = engine::Instantiate(data->construction_prefab);
  if (!o) return nullptr;
  Construction* construct = o->GetComponent<Construction>();
  if (!construct || !construct->buildable || !construct->unique_id) {
    // Without them it could never be placed or keep its record.
    spdlog::warn("Construction template {} needs a Construction, a Buildable and a UniqueID: {} not built",
                 data->construction_prefab.name, data->id);
    engine::Runtime::Current().Destroy(*o);
    return nullptr;
  }
  o->transform.SetPosition(pos);
  if (rot) o->transform.SetRotation(*rot);
  construct->data = data;
  // Marks the object as not placed in the scene. OnStart then keeps it whatever the removed list
  // says, OnBuild drops its earlier record before adding one, and OnDeath does not list its uid as
  // removed.
  construct->was_spawned = true;
  return construct;
}

Construction* Construction::Spawn(const std::string& uid, engine::Transform* parent) {
  PlayerData* pdata = PlayerData::Get();
  const BuiltConstructionData* record = pdata ? pdata->GetConstructed(uid) : nullptr;
  if (!record || record->scene != CurrentScene()) return nullptr;
  const glm::vec3 pos = record->pos;
  const glm::quat rot = record->rot;
  Construction* construct = Make(ConstructionData::Get(record->construction_id), pos, &rot);
  if (!construct) return nullptr;
  if (parent) construct->transform().SetParent(parent, true);
  // With the recorded uid, SaveData and a later OnDeath find this same record. FinishBuild is not
  // called here, because OnBuild would replace the record with another one.
  construct->unique_id->unique_id = uid;
  return construct;
}

Construction* Construction::CreateBuildMode(const ConstructionData* data, glm::vec3 pos) {
  return Make(data, pos, nullptr);
}

Construction* Construction::Create(const ConstructionData* data, glm::vec3 pos) {
  Construction* construct = CreateBuildMode(data, pos);
  if (construct) construct->buildable->FinishBuild();
  return construct;
}

Construction* Construction::Create(const ConstructionData* data, glm::vec3 pos, glm::quat rot) {
  Construction* construct = CreateBuildMode(data, pos);
  if (!construct) return nullptr;
  // The rotation must be set before FinishBuild, because OnBuild copies the transform into the
  // record. Turned afterwards, the construction would come back from the save with its template's
  // rotation.
  construct->transform().SetRotation(rot);
  construct->buildable->FinishBuild();
  return construct;
}

// ---- removal ------------------------------------------------------------------------------------

void Construction::Kill() {
  if (Destructible* d = destruct.Get())
    d->Kill();
  else if (Selectable* select = selectable.Get())
    select->Destroy(0.0f);
  else
    runtime().Destroy(object());
}

void Construction::OnBuild() {
  PlayerData* pdata = PlayerData::Get();
  UniqueID* uid = unique_id.Get();
  // Without content, player data or a UniqueID the object still stands, but no record is made for
  // it.
  if (!data || !pdata || !uid) return;
  // Built again: the new record replaces the old one rather than doubling the construction.
  if (was_spawned) pdata->RemoveConstruction(uid->unique_id);
  const engine::Transform& t = transform();
  const BuiltConstructionData* record =
      pdata->AddConstruction(data->id, CurrentScene(), t.GetPosition(), t.GetRotation(), data->durability);
  // The uid comes from the new record and replaces whatever the object carried, which is what
  // links the two from now on.
  uid->unique_id = record->uid;
}

void Construction::OnDeath() {
  // A second onDestroy must not count the kill again.
  if (dead_) return;
  dead_ = true;
  // Leaves the registries at once, so that queries stop finding it even if the object itself
  // lingers for a while.
  Unlist();
  PlayerData* pdata = PlayerData::Get();
  if (!pdata) return;
  if (data)
    for (const PlayerCharacter* player : PlayerCharacter::GetAll())
      pdata->GetPlayerCharacter(player->player_id)->AddKillCount(data->id, 1);
  pdata->RemoveConstruction(GetUID());
  // A scene-placed object would return with its scene on the next load. Listing its uid lets
  // OnStart recognise it then and drop it.
  if (!was_spawned) pdata->RemoveObject(GetUID());
}

// Runs from OnDeath and again from Craftable::OnDestroy, so removal has to tolerate a slot that
// was already given up.
void Construction::Unlist() {
  construct_list.Remove(construct_slot_);
  Craftable::Unlist();
}

// ---- state --------------------------------------------------------------------------------------

// Only a destructible can be dead.
bool Construction::IsDead() const {
  const Destructible* d = destruct.Get();
  return d && d->IsDead();
}

// Having no Buildable counts as built, and so does a construction spawned from its record, since
// building_mode starts false and only a placement sets it.
bool Construction::IsBuilt() const {
  const Buildable* build = buildable.Get();
  return !IsDead() && !(build && build->IsBuilding());
}

BuiltConstructionData* Construction::SaveData() const {
  PlayerData* pdata = PlayerData::Get();
  return pdata && HasUID() ? pdata->GetConstructed(GetUID()) : nullptr;
}

const CraftData* Construction::GetData() const { return data; }

// ---- registry queries ---------------------------------------------------------------------------

Construction* Construction::GetNearest(glm::vec3 pos, float range) {
  return NearestIn(construct_list, pos, range, [](const Construction& c) { return c.IsBuilt(); });
}

int Construction::CountInRange(glm::vec3 pos, float range) {
  return CountIn(construct_list, pos, range, [](const Construction& c) { return c.IsBuilt(); });
}

int Construction::CountInRange(const ConstructionData* data, glm::vec3 pos, float range) {
  return CountIn(construct_list, pos, range,
                 [data](const Construction& c) { return c.data == data && c.IsBuilt(); });
}

Construction* Construction::GetByUID(const std::string& uid) { return FindByUID(construct_list, uid); }

std::vector<Construction*> Construction::GetAllOf(const ConstructionData* data) { return AllOf(construct_list, data); }

// ---- lifecycle ----------------------------------------------------------------------------------

void Construction::OnCreate() {
  Craftable::OnCreate();
  construct_list.Add(this, construct_slot_);
  engine::Object& self = object();
  selectable = self.GetComponent<Selectable>();
  buildable = self.GetComponent<Buildable>();
  destruct = self.GetComponent<Destructible>();
  // Subscribed at creation rather than in OnStart, because Create calls FinishBuild right after
  // instantiation and OnBuild would otherwise miss the event.
  if (Buildable* build = buildable.Get()) build->onBuild.Add(this, [this] { OnBuild(); });
  if (Selectable* select = selectable.Get()) select->onDestroy.Add(this, [this] { OnDeath(); });
}

// Drops a scene-placed construction that the save lists as removed. The test cannot move to
// OnCreate: Make sets was_spawned only after that has run, so a spawned construction would still
// look scene-placed there.
void Construction::OnStart() {
  if (!IsRemovedSceneObject()) return;
  Unlist();
  runtime().Destroy(object());
}

}  // namespace tw
