/*
 * Manages the one current save record and the world data inside it. NewGame, Load, AutoLoad, Save,
 * Delete and Unload share the static player_data, file_loaded and content_judged; a record is
 * installed there before FixData runs, because FixData compares itself with player_data. FixData
 * then repairs single values in place and removes world records that cannot be kept. The remaining
 * methods edit maps keyed by uid and hand out pointers into them, so replacing the record or
 * removing a key ends those pointers.
 */
#include "game/core/PlayerData.h"

#include "engine/core/Runtime.h"
#include "engine/platform/LocalTime.h"
#include "engine/platform/Version.h"
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "game/content/ConstructionData.h"
#include "game/content/ItemData.h"
#include "game/core/FixLog.h"
#include "game/core/NewUid.h"
#include "game/core/SaveFiles.h"
#include "game/core/SaveValues.h"

namespace tw {

namespace {

constexpr const char* kDefaultSave = "player";

// The save data belongs to one run of the engine; tests start each runtime without it.
const bool kResetOnShutdown = [] {
  // The lambda is run for its side effect of registering the hook; the bool merely gives it a
  // variable to initialise.
  engine::Runtime::AddShutdownHook([] { PlayerData::Unload(); });
  return true;
}();

DateTime Now() { return DateTime{engine::LocalTime::Now().ToTicks(), engine::nrbf::DateTimeKind::Local}; }

}  // namespace

PlayerData::PlayerData(std::string name)
    : filename(std::move(name)), version(engine::Version()), last_save(Now()) {}

// ---- the current record ------------------------------------------------------------------------

std::string PlayerData::GetLastSave() {
  // Having no save files installed and having no last save recorded both end in the default name,
  // so callers get a usable save name either way.
  SaveFiles* files = SaveFiles::Get();
  std::string name = files ? files->GetLastSave() : std::string();
  return name.empty() ? kDefaultSave : name;
}

PlayerData* PlayerData::NewGame() { return NewGame(GetLastSave()); }

PlayerData* PlayerData::NewGame(const std::string& name) {
  // The name and the record are set before FixData, which updates content_judged only for the
  // record that player_data holds. Even fresh data goes through it for that reason.
  file_loaded = name;
  player_data = std::make_unique<PlayerData>(name);
  player_data->FixData();
  return player_data.get();
}

PlayerData* PlayerData::Load(const std::string& name) {
  // Asking for the save that is already current returns it with its unsaved changes, without
  // reading the file again.
  if (!player_data || file_loaded != name) {
    SaveFiles* files = SaveFiles::Get();
    // The old record is released here even when the read fails, so after a failed Load there is no
    // current record and Get returns null.
    player_data = files ? files->LoadFile(name) : nullptr;
    if (player_data) {
      file_loaded = name;
      player_data->FixData();
    }
  }
  return player_data.get();
}

PlayerData* PlayerData::LoadLast() { return AutoLoad(GetLastSave()); }

PlayerData* PlayerData::AutoLoad(const std::string& name) {
  // Any current record wins, whatever name it belongs to. Only without one is the file tried, and
  // only if that fails does a new game start under the same name.
  if (!player_data) Load(name);
  if (!player_data) NewGame(name);
  return player_data.get();
}

void PlayerData::Unload() {
  player_data.reset();
  file_loaded.clear();
  // The next record has to be judged against the item catalogue afresh.
  content_judged = false;
}

void PlayerData::Delete(const std::string& name) {
  // Deleting the current save swaps in a fresh record under the same name, so the game still has
  // one to write to. Pointers into the old record end here.
  if (file_loaded == name) {
    player_data = std::make_unique<PlayerData>(name);
    player_data->FixData();
  }
  if (SaveFiles* files = SaveFiles::Get()) files->DeleteFile(name);
}

bool PlayerData::Save(const std::string& name, PlayerData* data) {
  if (!data || name.empty()) return false;
  // The caller keeps its own record and a copy becomes current, so later changes must go to the
  // copy, reached through Get. FixData does not run on it here, hence content_judged goes back to
  // false.
  if (data != player_data.get()) {
    player_data = std::make_unique<PlayerData>(*data);
    data = player_data.get();
    content_judged = false;
  }
  // Name, time and version are stamped before SaveFile so that the written file carries them.
  data->filename = name;
  data->last_save = Now();
  data->version = engine::Version();
  file_loaded = name;
  bool saved = true;
  if (SaveFiles* files = SaveFiles::Get()) {
    saved = files->SaveFile(name, *data);
    files->SetLastSave(name);
  }
  return saved;
}

namespace {

// Removes the records of a map that `bad` names a reason for, one log line each.
template <class Map, class Bad>
void DropRecords(Map& records, const char* field, FixLog& log, Bad&& bad) {
  std::vector<std::string> gone;
  for (auto& [uid, record] : records) {
    // The callback gets the record itself and may repair it in place; an empty answer keeps the
    // record, any other text is the logged reason for removing it.
    const std::string why = bad(record);
    if (why.empty()) continue;
    log.Repaired(std::string(field) + "/" + uid, why + ": removed");
    gone.push_back(uid);
  }
  // Erasing waits until the walk over the map is finished.
  for (const std::string& uid : gone) records.erase(uid);
}

// Returns an empty string when both position and rotation are finite. The position is tested
// first, so a record with both broken is reported by its position.
std::string PlaceProblem(const Vector3Data& pos, const QuaternionData& rot) {
  if (!save_values::Finite(pos)) return "lies at " + pos.ToString();
  if (!save_values::Finite(rot)) return "turns by " + rot.ToString();
  return {};
}

template <class Content>
float FullDurability(const Content* content) {
  // Unknown content has no durability to restore, so the result is 0.
  return content ? content->durability : 0.0f;
}

}  // namespace

void PlayerData::FixData() {
  using save_values::Finite;
  FixLog log(filename);
  if (day < 1) {
    log.Repaired("day", "is " + std::to_string(day) + ", now 1");
    day = 1;
  }
  if (!Finite(day_time)) {
    log.Repaired("day_time", "is " + FixLog::Text(day_time) + ", now 6");
    day_time = 6.0f;
  } else if (day_time < 0.0f || day_time >= 24.0f) {
    // The inner fmod keeps the sign, so 24 is added and the remainder taken again: 25 gives 1, and
    // -1.5 gives 22.5. A tiny negative hour can round to exactly 24 in the addition, which the
    // outer fmod turns into 0.
    const float hour = std::fmod(std::fmod(day_time, 24.0f) + 24.0f, 24.0f);
    log.Repaired("day_time", "is " + FixLog::Text(day_time) + ", now " + FixLog::Text(hour));
    day_time = hour < 24.0f ? hour : 0.0f;
  }
  // A play time that is no number counted as played; it stays so, for a time unknown.
  if (!Finite(play_time)) {
    // 0.01 lies above the 0.0001 that IsNewGame tests, so a repaired save is not taken for a new
    // game.
    log.Repaired("play_time", "is " + FixLog::Text(play_time) + ", now 0.01");
    play_time = 0.01f;
  }
  for (auto [name, volume] : {std::pair{"master_volume", &master_volume}, std::pair{"music_volume", &music_volume},
                              std::pair{"sfx_volume", &sfx_volume}}) {
    // NaN fails both comparisons and so reaches the repair. There, 1.5 becomes 1 and -0.2 becomes
    // 0, while NaN and either infinity become full volume.
    if (*volume >= 0.0f && *volume <= 1.0f) continue;
    const float fixed = Finite(*volume) ? std::clamp(*volume, 0.0f, 1.0f) : 1.0f;
    log.Repaired(name, "is " + FixLog::Text(*volume) + ", now " + FixLog::Text(fixed));
    *volume = fixed;
  }

  for (auto& [id, character] : player_characters) {
    // FixData must stay the left operand: && would otherwise skip the repair of characters
    // whenever the index is not negative. An index above 0 names an entry and does not depend on
    // the saved position, so it is kept.
    if (character.FixData(log, "player_characters/" + std::to_string(id)) && current_entry_index < 0)
      current_entry_index = 0;  // the saved position is gone: the scene places the player
  }
  for (auto& [uid, inventory] : inventories) inventory.FixData(log, "inventories/" + uid);

  // Content ids are judged only once the catalogue is loaded; before, every id would look unknown.
  const bool items_loaded = !ItemData::GetAll().empty();
  // Repairing some other record must not change what is known about the current one.
  if (this == player_data.get()) content_judged = items_loaded;
  DropRecords(dropped_items, "dropped_items", log, [&](DroppedItemData& item) -> std::string {
    const ItemData* idata = ItemData::Get(item.item_id);
    // An empty id is dropped even before the catalogue is loaded, while an unknown one is dropped
    // only after. A later FixData run can therefore remove items that an earlier one kept.
    if (item.item_id.empty() || (items_loaded && !idata)) return "holds \"" + item.item_id + "\", no item";
    if (item.quantity <= 0) return "holds " + std::to_string(item.quantity) + " of " + item.item_id;
    if (!Finite(item.pos)) return "lies at " + item.pos.ToString();
    // Durability is the one field here that can be replaced, so the stack survives. This test
    // comes last so that no repair is logged for an item that is removed anyway.
    if (!Finite(item.durability)) {
      log.Repaired("dropped_items/" + item.uid + "/durability",
                   "is " + FixLog::Text(item.durability) + ", now " + FixLog::Text(FullDurability(idata)));
      item.durability = FullDurability(idata);
    }
    return {};
  });
  // Only place and durability are checked. A construction id that the content lacks does not
  // remove the record.
  DropRecords(built_constructions, "built_constructions", log, [&](BuiltConstructionData& built) -> std::string {
    if (std::string why = PlaceProblem(built.pos, built.rot); !why.empty()) return why;
    if (!Finite(built.durability)) {
      const float full = FullDurability(ConstructionData::Get(built.construction_id));
      log.Repaired("built_constructions/" + built.uid + "/durability",
                   "is " + FixLog::Text(built.durability) + ", now " + FixLog::Text(full));
      built.durability = full;
    }
    return {};
  });
  DropRecords(sowed_plants, "sowed_plants", log, [&](SowedPlantData& plant) -> std::string {
    if (std::string why = PlaceProblem(plant.pos, plant.rot); !why.empty()) return why;
    // A negative stage restarts the plant at 0; no upper limit is applied here.
    if (plant.growth_stage < 0) {
      log.Repaired("sowed_plants/" + plant.uid + "/growth_stage", "is " + std::to_string(plant.growth_stage) + ", now 0");
      plant.growth_stage = 0;
    }
    return {};
  });
  DropRecords(trained_characters, "trained_characters", log,
              [](const TrainedCharacterData& c) { return PlaceProblem(c.pos, c.rot); });
  DropRecords(scene_objects, "scene_objects", log, [](const SceneObjectData& o) { return PlaceProblem(o.pos, o.rot); });
  // Scale, time and probability have no replacement value here, so one that is not finite costs
  // the whole record, and the log shows all three.
  DropRecords(world_regrowth, "world_regrowth", log, [](const WorldRegrowthData& r) -> std::string {
    if (std::string why = PlaceProblem(r.pos, r.rot); !why.empty()) return why;
    if (!Finite(r.scale) || !Finite(r.time) || !Finite(r.probability))
      return "has scale " + FixLog::Text(r.scale) + ", time " + FixLog::Text(r.time) + ", probability " +
             FixLog::Text(r.probability);
    return {};
  });
}

// Load and FixData leave the stored version as it was, so this tells whether the save came from
// the running version; Save stamps the current one.
bool PlayerData::IsVersionValid() const { return version == engine::Version(); }

// ---- world records -------------------------------------------------------------------------------

DroppedItemData* PlayerData::AddDroppedItem(const std::string& item_id, const std::string& scene,
                                            const Vector3Data& pos, int quantity, float durability) {
  return AddDroppedItem(item_id, scene, pos, quantity, durability, NewUid());
}

DroppedItemData* PlayerData::AddDroppedItem(const std::string& item_id, const std::string& scene,
                                            const Vector3Data& pos, int quantity, float durability,
                                            const std::string& uid) {
  // try_emplace would keep a record already stored under this uid, so the erase is what lets the
  // new stack replace it.
  dropped_items.erase(uid);
  return &dropped_items.try_emplace(uid, DroppedItemData{uid, item_id, scene, pos, quantity, durability})
              .first->second;
}

BuiltConstructionData* PlayerData::AddConstruction(const std::string& construct_id, const std::string& scene,
                                                   const Vector3Data& pos, const QuaternionData& rot,
                                                   float durability) {
  std::string uid = NewUid();
  // The record takes a copy of the uid before the original is moved into the map as its key, so
  // both stay equal. The data must be built before that move.
  BuiltConstructionData data{uid, construct_id, scene, pos, rot, durability};
  return &built_constructions.insert_or_assign(std::move(uid), std::move(data)).first->second;
}

SowedPlantData* PlayerData::AddPlant(const std::string& plant_id, const std::string& scene, const Vector3Data& pos,
                                     const QuaternionData& rot, int stage) {
  std::string uid = NewUid();
  SowedPlantData data{uid, plant_id, scene, pos, rot, stage};
  return &sowed_plants.insert_or_assign(std::move(uid), std::move(data)).first->second;
}

void PlayerData::GrowPlant(const std::string& plant_uid, int stage) {
  // An unknown uid is ignored, and the stage is stored as given.
  if (SowedPlantData* plant = sowed_plants.get(plant_uid)) plant->growth_stage = stage;
}

TrainedCharacterData* PlayerData::AddCharacter(const std::string& character_id, const std::string& scene,
                                               const Vector3Data& pos, const QuaternionData& rot) {
  std::string uid = NewUid();
  TrainedCharacterData data{uid, character_id, scene, pos, rot};
  return &trained_characters.insert_or_assign(std::move(uid), std::move(data)).first->second;
}

TrainedCharacterData* PlayerData::AdoptCharacter(const std::string& uid, const std::string& character_id,
                                                 const std::string& scene, const Vector3Data& pos,
                                                 const QuaternionData& rot) {
  if (uid.empty()) return nullptr;
  // Marking the uid as removed makes IsObjectRemoved true for the scene's own object, and erasing
  // its scene record leaves the trained character as the one place where its position is kept.
  RemoveObject(uid);
  scene_objects.erase(uid);
  return &trained_characters.insert_or_assign(uid, TrainedCharacterData{uid, character_id, scene, pos, rot}).first->second;
}

void PlayerData::SetCharacterPosition(const std::string& uid, const std::string& scene, const Vector3Data& pos,
                                      const QuaternionData& rot) {
  // Trained characters are looked up first because an adopted creature keeps the uid it had as a
  // scene object. For them the scene changes too.
  if (TrainedCharacterData* character = trained_characters.get(uid)) {
    character->scene = scene;
    character->pos = pos;
    character->rot = rot;
  } else if (SceneObjectData* object = GetOrCreateSceneObject(uid, scene)) {
    // An empty uid yields no object and so records nothing.
    object->pos = pos;
    object->rot = rot;
  }
}

SceneObjectData* PlayerData::GetOrCreateSceneObject(const std::string& uid, const std::string& scene) {
  SceneObjectData* object = scene_objects.get(uid);
  if (object && object->scene == scene) return object;
  if (uid.empty()) return nullptr;
  // A record from another scene is overwritten and its position lost. The new one starts with
  // default position and rotation, which the caller has to fill in.
  return &scene_objects.insert_or_assign(uid, SceneObjectData{uid, scene, {}, {}}).first->second;
}

// ---- designer-placed objects and custom values ------------------------------------------------------

void PlayerData::RemoveObject(const std::string& uid) {
  // IsObjectRemoved looks for a value above 0, so 1 marks the object as removed.
  if (!uid.empty()) removed_objects.insert_or_assign(uid, 1);
}

void PlayerData::HideObject(const std::string& uid) {
  if (!uid.empty()) hidden_objects.insert_or_assign(uid, 1);
}

void PlayerData::ShowObject(const std::string& uid) {
  // An object that was never hidden gets no key, so HasHiddenState stays false for it.
  if (int* state = hidden_objects.get(uid)) *state = 0;
}

void PlayerData::SetCustomValue(const std::string& unique_id, int val) {
  if (!unique_id.empty()) unique_ids.insert_or_assign(unique_id, val);
}

int PlayerData::GetCustomValue(const std::string& unique_id) const {
  const int* value = unique_ids.get(unique_id);
  // A missing value reads as 0, just like a stored 0; HasCustomValue distinguishes them.
  return value ? *value : 0;
}

// ---- inventories ---------------------------------------------------------------------------------------

InventoryData* PlayerData::GetInventory(InventoryType type, const std::string& inventory_uid) {
  if (inventory_uid.empty()) return nullptr;
  // The type is used only when the inventory is created; an existing one is returned unchanged.
  return &inventories.try_emplace(inventory_uid, type, inventory_uid).first->second;
}

void PlayerData::SwapInventoryItems(InventoryData* inventory1, int slot1, InventoryData* inventory2, int slot2) {
  if (!inventory1 || !inventory2) return;
  if (inventory1 == inventory2) {
    inventory1->SwapItemSlots(slot1, slot2);
    return;
  }
  InventoryItemData* a = inventory1->GetItem(slot1);
  InventoryItemData* b = inventory2->GetItem(slot2);
  if (a && b) {
    // Swapping the contents leaves both slot keys where they are.
    std::swap(*a, *b);
    return;
  }
  if (a) {
    // The pointer a lies inside inventory1's items, so its stack is moved out before that slot is
    // erased. If both slots are empty, neither branch runs.
    inventory2->items.insert_or_assign(slot2, std::move(*a));
    inventory1->items.erase(slot1);
  } else if (b) {
    inventory1->items.insert_or_assign(slot1, std::move(*b));
    inventory2->items.erase(slot2);
  }
}

void PlayerData::CombineInventoryItems(InventoryData* inventory1, int slot1, InventoryData* inventory2, int slot2) {
  if (!inventory1 || !inventory2) return;
  const InventoryItemData* a = inventory1->GetItem(slot1);
  const InventoryItemData* b = inventory2->GetItem(slot2);
  // Different items, or an empty slot on either side, leave both inventories untouched.
  if (!a || !b || a->item_id != b->item_id) return;
  // A full copy is taken because removing the whole quantity can end the record that a points to,
  // and AddItemAt still needs its id, durability and uid.
  const InventoryItemData moved = *a;
  inventory1->RemoveItemAt(slot1, moved.quantity);
  inventory2->AddItemAt(moved.item_id, slot2, moved.quantity, moved.durability, moved.uid);
}

}  // namespace tw
