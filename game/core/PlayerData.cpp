#include "game/core/PlayerData.h"

#include "engine/core/Runtime.h"
#include "engine/platform/LocalTime.h"
#include "engine/platform/Version.h"
#include "game/core/NewUid.h"
#include "game/core/SaveFiles.h"

namespace tw {

namespace {

constexpr const char* kDefaultSave = "player";

// The save data belongs to one run of the engine; tests start each runtime without it.
const bool kResetOnShutdown = [] {
  engine::Runtime::AddShutdownHook([] { PlayerData::Unload(); });
  return true;
}();

DateTime Now() { return DateTime{engine::LocalTime::Now().ToTicks(), engine::nrbf::DateTimeKind::Local}; }

}  // namespace

PlayerData::PlayerData(std::string name)
    : filename(std::move(name)), version(engine::Version()), last_save(Now()) {}

// ---- the current record ------------------------------------------------------------------------

std::string PlayerData::GetLastSave() {
  SaveFiles* files = SaveFiles::Get();
  std::string name = files ? files->GetLastSave() : std::string();
  return name.empty() ? kDefaultSave : name;
}

PlayerData* PlayerData::NewGame() { return NewGame(GetLastSave()); }

PlayerData* PlayerData::NewGame(const std::string& name) {
  file_loaded = name;
  player_data = std::make_unique<PlayerData>(name);
  player_data->FixData();
  return player_data.get();
}

PlayerData* PlayerData::Load(const std::string& name) {
  if (!player_data || file_loaded != name) {
    SaveFiles* files = SaveFiles::Get();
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
  if (!player_data) Load(name);
  if (!player_data) NewGame(name);
  return player_data.get();
}

void PlayerData::Unload() {
  player_data.reset();
  file_loaded.clear();
}

void PlayerData::Delete(const std::string& name) {
  if (file_loaded == name) {
    player_data = std::make_unique<PlayerData>(name);
    player_data->FixData();
  }
  if (SaveFiles* files = SaveFiles::Get()) files->DeleteFile(name);
}

void PlayerData::Save(const std::string& name, PlayerData* data) {
  if (!data || name.empty()) return;
  if (data != player_data.get()) {
    player_data = std::make_unique<PlayerData>(*data);
    data = player_data.get();
  }
  data->filename = name;
  data->last_save = Now();
  data->version = engine::Version();
  file_loaded = name;
  if (SaveFiles* files = SaveFiles::Get()) {
    files->SaveFile(name, *data);
    files->SetLastSave(name);
  }
}

void PlayerData::FixData() {
  for (auto& [id, character] : player_characters) character.FixData();
  for (auto& [uid, inventory] : inventories) inventory.FixData();
}

bool PlayerData::IsVersionValid() const { return version == engine::Version(); }

// ---- world records -------------------------------------------------------------------------------

DroppedItemData* PlayerData::AddDroppedItem(const std::string& item_id, const std::string& scene,
                                            const Vector3Data& pos, int quantity, float durability) {
  return AddDroppedItem(item_id, scene, pos, quantity, durability, NewUid());
}

DroppedItemData* PlayerData::AddDroppedItem(const std::string& item_id, const std::string& scene,
                                            const Vector3Data& pos, int quantity, float durability,
                                            const std::string& uid) {
  dropped_items.erase(uid);
  return &dropped_items.try_emplace(uid, DroppedItemData{uid, item_id, scene, pos, quantity, durability})
              .first->second;
}

BuiltConstructionData* PlayerData::AddConstruction(const std::string& construct_id, const std::string& scene,
                                                   const Vector3Data& pos, const QuaternionData& rot,
                                                   float durability) {
  std::string uid = NewUid();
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
  if (SowedPlantData* plant = sowed_plants.get(plant_uid)) plant->growth_stage = stage;
}

TrainedCharacterData* PlayerData::AddCharacter(const std::string& character_id, const std::string& scene,
                                               const Vector3Data& pos, const QuaternionData& rot) {
  std::string uid = NewUid();
  TrainedCharacterData data{uid, character_id, scene, pos, rot};
  return &trained_characters.insert_or_assign(std::move(uid), std::move(data)).first->second;
}

void PlayerData::SetCharacterPosition(const std::string& uid, const std::string& scene, const Vector3Data& pos,
                                      const QuaternionData& rot) {
  if (TrainedCharacterData* character = trained_characters.get(uid)) {
    character->scene = scene;
    character->pos = pos;
    character->rot = rot;
  } else if (SceneObjectData* object = GetOrCreateSceneObject(uid, scene)) {
    object->pos = pos;
    object->rot = rot;
  }
}

SceneObjectData* PlayerData::GetOrCreateSceneObject(const std::string& uid, const std::string& scene) {
  SceneObjectData* object = scene_objects.get(uid);
  if (object && object->scene == scene) return object;
  if (uid.empty()) return nullptr;
  return &scene_objects.insert_or_assign(uid, SceneObjectData{uid, scene, {}, {}}).first->second;
}

// ---- designer-placed objects and custom values ------------------------------------------------------

void PlayerData::RemoveObject(const std::string& uid) {
  if (!uid.empty()) removed_objects.insert_or_assign(uid, 1);
}

void PlayerData::HideObject(const std::string& uid) {
  if (!uid.empty()) hidden_objects.insert_or_assign(uid, 1);
}

void PlayerData::ShowObject(const std::string& uid) {
  if (int* state = hidden_objects.get(uid)) *state = 0;
}

void PlayerData::SetCustomValue(const std::string& unique_id, int val) {
  if (!unique_id.empty()) unique_ids.insert_or_assign(unique_id, val);
}

int PlayerData::GetCustomValue(const std::string& unique_id) const {
  const int* value = unique_ids.get(unique_id);
  return value ? *value : 0;
}

// ---- inventories ---------------------------------------------------------------------------------------

InventoryData* PlayerData::GetInventory(InventoryType type, const std::string& inventory_uid) {
  if (inventory_uid.empty()) return nullptr;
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
    std::swap(*a, *b);
    return;
  }
  if (a) {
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
  if (!a || !b || a->item_id != b->item_id) return;
  const InventoryItemData moved = *a;
  inventory1->RemoveItemAt(slot1, moved.quantity);
  inventory2->AddItemAt(moved.item_id, slot2, moved.quantity, moved.durability, moved.uid);
}

}  // namespace tw
