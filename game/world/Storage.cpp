#include "game/world/Storage.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/core/PlayerData.h"
#include "game/core/UniqueID.h"
#include "game/inventory/InventoryData.h"
#include "game/player/PlayerCharacter.h"
#include "game/ui/StoragePanel.h"
#include "game/world/Buildable.h"
#include "game/world/RegistryQueries.h"
#include "game/world/Selectable.h"

namespace tw {

// After the construction (0), so a chest just built has its record's uid when it makes its
// contents.
TW_REGISTER_COMPONENT(Storage, 10)

namespace {

const bool kInstalled = [] {
  engine::Runtime::AddShutdownHook([] { Storage::storage_list.Clear(); });
  return true;
}();

}  // namespace

const std::string& Storage::GetUID() const {
  static const std::string kNone;
  const UniqueID* uid = unique_id.Get();
  return uid ? uid->unique_id : kNone;
}

glm::vec3 Storage::GetPosition() const { return transform().GetPosition(); }

Storage* Storage::GetNearest(glm::vec3 pos, float range) { return NearestIn(storage_list, pos, range); }

void Storage::InitStorage() {
  PlayerData* pdata = PlayerData::Get();
  const std::string& uid = GetUID();
  // Once per save: an emptied chest stays empty.
  if (!pdata || uid.empty() || pdata->HasInventory(uid)) return;
  InventoryData* contents = pdata->GetInventory(InventoryType::Storage, uid);
  contents->size = storage_size;
  for (const ItemData* item : starting_items)
    if (item) contents->AddItem(item->id, 1, item->durability, UniqueID::GenerateUniqueID(UniqueID::kMinLength, UniqueID::kMaxLength));
}

void Storage::OpenStorage(PlayerCharacter* player) {
  if (GetUID().empty()) {
    spdlog::error("You must generate the UID to use the storage feature.");
    return;
  }
  StoragePanel* panel = player ? StoragePanel::Get(player->player_id) : nullptr;
  if (panel) panel->ShowStorage(player, GetUID(), storage_size);
}

void Storage::OnCreate() {
  storage_list.Add(this, list_slot_);
  unique_id = GetComponent<UniqueID>();
  select = GetComponent<Selectable>();
  // A chest built during play has no uid at its start; it gets one when the build finishes.
  if (Buildable* build = GetComponent<Buildable>()) build->onBuild.Add(this, [this] { InitStorage(); });
}

void Storage::OnStart() { InitStorage(); }

void Storage::OnDestroy() { storage_list.Remove(list_slot_); }

}  // namespace tw
