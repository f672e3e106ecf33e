/*
 * Smelts one load at a time: PutItem sets it up, OnFrame adds game hours to the timer, and
 * FinishItem drops the product once the timer passes the duration. A set current_item is what
 * marks the furnace as working. The load is mirrored in the player data under the uid and rebuilt
 * from there by OnStart; without a uid the furnace works but stores nothing. Finishing and
 * spilling both end in ClearLoad, so the fields, saved entries, effect and bar go together.
 */
#include "game/world/Furnace.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/assets/Instantiate.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/core/PlayerData.h"
#include "game/core/TheAudio.h"
#include "game/core/UniqueID.h"
#include "game/inventory/InventoryData.h"
#include "game/ui/ActionProgress.h"
#include "game/world/Item.h"
#include "game/world/RegistryQueries.h"
#include "game/world/Selectable.h"
#include "game/world/StationClock.h"

namespace tw {

// After the uids (-40), whose key it reads at start.
TW_REGISTER_COMPONENT(Furnace, 0)

namespace {

constexpr int kInputSlot = 0;
constexpr int kProductSlot = 1;
constexpr float kMinutesPerHour = 60.0f;

const bool kInstalled = [] {
  engine::Runtime::AddShutdownHook([] { Furnace::furnace_list.Clear(); });
  return true;
}();

int Minutes(float hours) { return static_cast<int>(std::nearbyint(hours * kMinutesPerHour)); }

}  // namespace

// The static empty string gives the reference something to point at when there is no uid. The save
// methods read empty as "store nothing".
const std::string& Furnace::GetUID() const {
  static const std::string kNone;
  const UniqueID* uid = unique_id.Get();
  return uid ? uid->unique_id : kNone;
}

glm::vec3 Furnace::GetPosition() const { return transform().GetPosition(); }

glm::vec3 Furnace::GetSpawnPosition() const {
  const engine::Object* point = spawn_point.Get();
  return point ? point->transform.GetPosition() : GetPosition();
}

Furnace* Furnace::GetNearestInRange(glm::vec3 pos, float range) { return NearestIn(furnace_list, pos, range); }

// ---- the load -----------------------------------------------------------------------------------

void Furnace::PutItem(const ItemData* item, const ItemData* create, float load_duration, int quantity) {
  // Another ore cannot join the load; more of the same can.
  if (HasItem() && item != prev_item) return;
  prev_item = item;
  current_item = create;
  duration = load_duration;
  // Quantities add up, but the product, duration and timer are replaced. With 3 units 1.5 hours
  // into a 2-hour load, adding 2 more makes 5 units that need the whole new duration again.
  current_quantity += quantity;
  timer = 0.0f;
  if (duration > kMinBarDuration) ShowProgress();
  SaveLoad();
  PlaySound(put_audio);
}

void Furnace::ShowProgress() {
  // Ore joining a running load comes through here again; the first test keeps the bar it already
  // has.
  if (progress_bar_ || !progress_prefab) return;
  engine::Object* bar = engine::Instantiate(progress_prefab, &object());
  if (!bar) return;
  // Kept before the ring is looked for, so ClearLoad can destroy the bar even when it holds no
  // ActionProgress.
  progress_bar_ = engine::Ref<engine::Object>(bar);
  ActionProgress* ring = bar->GetComponentInChildren<ActionProgress>();
  if (!ring) return;
  ring->manual = true;
  ring->manual_value = 0.0f;
  progress = ring;
}

void Furnace::FinishItem() {
  // Must come before ClearLoad, which wipes the product and the quantity.
  if (current_item && current_quantity > 0) Item::Create(current_item, GetSpawnPosition(), current_quantity);
  ClearLoad();
  PlaySound(finish_audio);
}

void Furnace::ClearLoad() {
  ForgetLoad();
  current_item = nullptr;
  prev_item = nullptr;
  current_quantity = 0;
  timer = 0.0f;
  duration = 0.0f;
  if (engine::Object* fx = active_fx.Get()) fx->SetActive(false);
  if (engine::Object* bar = progress_bar_.Get()) runtime().Destroy(*bar);
  // ShowProgress makes no bar while this is set, so it is emptied for the next load.
  progress_bar_.Reset();
  progress.Reset();
}

void Furnace::PlaySound(const AudioClipMedia& clip) const {
  const Selectable* s = select.Get();
  if (!clip || !s || !s->IsNearCamera(kAudioRange)) return;
  if (TheAudio* audio = TheAudio::Get()) audio->PlaySFX(kAudioChannel, clip.ptr, kAudioVolume, true);
}

void Furnace::SpillLoad() {
  if (!HasItem()) return;
  // Drops what was put in, not the product. ClearLoad then leaves the furnace idle, so a second
  // call drops nothing.
  if (prev_item && current_quantity > 0) Item::Create(prev_item, GetSpawnPosition(), current_quantity);
  ClearLoad();
}

// ---- the save data ------------------------------------------------------------------------------

void Furnace::SaveLoad() const {
  PlayerData* pdata = PlayerData::Get();
  const std::string& uid = GetUID();
  if (!pdata || uid.empty() || !prev_item || !current_item) return;
  InventoryData* load = pdata->GetInventory(InventoryType::Storage, uid + kLoadSuffix);
  // current_quantity is already the total of the joined load, so the old slots are emptied before
  // it is written.
  load->items.clear();
  load->AddItemAt(prev_item->id, kInputSlot, current_quantity, prev_item->durability, std::string());
  load->AddItemAt(current_item->id, kProductSlot, current_quantity, current_item->durability, std::string());
  pdata->SetCustomValue(uid + kDurationSuffix, Minutes(duration));
  SaveTimer();
}

void Furnace::SaveTimer() const {
  const std::string& uid = GetUID();
  if (PlayerData* pdata = PlayerData::Get(); pdata && !uid.empty())
    pdata->SetCustomValue(uid + kTimerSuffix, Minutes(timer));
}

void Furnace::ForgetLoad() const {
  PlayerData* pdata = PlayerData::Get();
  const std::string& uid = GetUID();
  if (!pdata || uid.empty()) return;
  pdata->inventories.erase(uid + kLoadSuffix);
  pdata->RemoveCustomValue(uid + kDurationSuffix);
  pdata->RemoveCustomValue(uid + kTimerSuffix);
}

void Furnace::RestoreLoad() {
  PlayerData* pdata = PlayerData::Get();
  const std::string& uid = GetUID();
  // The saved inventory alone tells whether there was a load; without it the two times are not
  // even read.
  InventoryData* load = pdata && !uid.empty() ? pdata->inventories.get(uid + kLoadSuffix) : nullptr;
  if (!load) return;
  const InventoryItemData* input = load->GetItem(kInputSlot);
  const InventoryItemData* product = load->GetItem(kProductSlot);
  const ItemData* input_data = input ? input->GetItem() : nullptr;
  const ItemData* product_data = product ? product->GetItem() : nullptr;
  if (!input_data || !product_data || product->quantity < 1) {
    ForgetLoad();  // content that is gone makes nothing
    return;
  }
  prev_item = input_data;
  current_item = product_data;
  // One count serves ore and product alike; the copy in the product slot is the one read back.
  current_quantity = product->quantity;
  duration = static_cast<float>(pdata->GetCustomValue(uid + kDurationSuffix)) / kMinutesPerHour;
  timer = static_cast<float>(pdata->GetCustomValue(uid + kTimerSuffix)) / kMinutesPerHour;
  if (duration > kMinBarDuration) ShowProgress();
}

// ---- lifecycle ----------------------------------------------------------------------------------

void Furnace::OnCreate() {
  furnace_list.Add(this, list_slot_);
  select = GetComponent<Selectable>();
  unique_id = GetComponent<UniqueID>();
  // Dark until OnFrame finds a load to work on, which also relights it for a restored load.
  if (engine::Object* fx = active_fx.Get()) fx->SetActive(false);
  // Destroyed through its selectable (picked up, killed), not unloaded with the scene.
  if (Selectable* s = select.Get()) s->onDestroy.Add(this, [this] { SpillLoad(); });
}

void Furnace::OnStart() { RestoreLoad(); }

void Furnace::OnFrame() {
  if (station_clock::Paused() || !HasItem()) return;
  timer += station_clock::HoursThisFrame();
  // Strictly greater: a load of zero hours is done in the first frame in which game time advances.
  if (timer > duration) {
    FinishItem();
    // Going on to SaveTimer would write the timer entry back just after ForgetLoad removed it.
    return;
  }
  SaveTimer();
  if (ActionProgress* ring = progress.Get()) ring->manual_value = duration > 0.0f ? timer / duration : 1.0f;
  if (engine::Object* fx = active_fx.Get(); fx && !fx->IsActiveSelf()) fx->SetActive(true);
}

// The saved load is left alone here, so unloading the scene does not lose it.
void Furnace::OnDestroy() { furnace_list.Remove(list_slot_); }

std::string Furnace::GetTooltipInfo() const {
  if (!current_item) return "Idle: put ore in to smelt it";
  // A load without a duration counts as done, which also avoids dividing by zero. The percentage
  // is rounded down: 1.99 of 2 hours shows 99, not 100.
  const float done = duration > 0.0f ? std::clamp(timer / duration, 0.0f, 1.0f) : 1.0f;
  return fmt::format("Making {} {}: {} % done", current_quantity, current_item->title,
                     static_cast<int>(std::floor(done * 100.0f)));
}

}  // namespace tw
