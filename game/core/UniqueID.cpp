/*
 * Ties a world object to its entries in the save data by a string uid and makes registered objects
 * findable by it. OnCreate registers a component that already has a uid, OnStart applies a saved
 * hide, and OnDestroy takes the registration back. Hide, Show and the value methods use unique_id
 * as the key into the current PlayerData; without one, nothing is stored and the getters answer 0
 * or false.
 */
#include "game/core/UniqueID.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/core/NewUid.h"
#include "game/core/PlayerData.h"

namespace tw {

// Before the world objects that look themselves up by uid at creation, after the managers.
TW_REGISTER_COMPONENT(UniqueID, -40)

namespace {

const bool kResetOnShutdown = [] {
  engine::Runtime::AddShutdownHook([] { UniqueID::dict_id.clear(); });
  return true;
}();

}  // namespace

std::string UniqueID::GenerateUniqueID(int min, int max) { return NewUid(std::max(min, 0), max); }

void UniqueID::Hide() {
  if (PlayerData* pdata = PlayerData::Get()) pdata->HideObject(unique_id);
  object().SetActive(false);
}

void UniqueID::Show() {
  if (PlayerData* pdata = PlayerData::Get()) pdata->ShowObject(unique_id);
  object().SetActive(true);
}

void UniqueID::SetValue(int value) {
  if (PlayerData* pdata = PlayerData::Get()) pdata->SetCustomValue(unique_id, value);
}

int UniqueID::GetValue() const {
  const PlayerData* pdata = PlayerData::Get();
  return pdata ? pdata->GetCustomValue(unique_id) : 0;
}

bool UniqueID::HasValue() const {
  const PlayerData* pdata = PlayerData::Get();
  return pdata && pdata->HasCustomValue(unique_id);
}

engine::Object* UniqueID::GetByID(const std::string& id) {
  auto it = dict_id.find(id);
  return it == dict_id.end() ? nullptr : &it->second->object();
}

// Needs two passes: the kept uids must all be in seen before a fresh one is drawn, or a new uid
// could equal one further down the list. With uids A, B, A the third is cleared and then drawn
// anew.
void UniqueID::GenerateAll(const std::vector<UniqueID*>& objs) {
  std::unordered_set<std::string> seen;
  for (UniqueID* uid : objs) {
    if (!uid || uid->unique_id.empty()) continue;
    if (!seen.insert(uid->unique_id).second) uid->unique_id.clear();
  }
  for (UniqueID* uid : objs) {
    if (!uid || !uid->unique_id.empty()) continue;
    std::string fresh;
    do {
      fresh = uid->uid_prefix + GenerateUniqueID(kMinLength, kMaxLength);
    } while (seen.contains(fresh));
    seen.insert(fresh);
    uid->unique_id = std::move(fresh);
  }
}

void UniqueID::ClearAll(const std::vector<UniqueID*>& objs) {
  for (UniqueID* uid : objs)
    if (uid) uid->unique_id.clear();
}

void UniqueID::OnCreate() {
  if (unique_id.empty()) return;
  dict_id[unique_id] = this;
  // Remembers the key used, because unique_id can change later and OnDestroy must still find this
  // entry.
  registered_ = unique_id;
}

void UniqueID::OnStart() {
  if (!unique_id.empty()) {
    const PlayerData* pdata = PlayerData::Get();
    if (pdata && pdata->IsObjectHidden(unique_id)) object().SetActive(false);
  } else if (runtime().time.time < kWarnWindow) {
    spdlog::warn("UID is empty on {}. Make sure to generate UIDs with Tillwork->Generate UID", object().name);
  }
}

void UniqueID::OnDestroy() {
  if (registered_.empty()) return;
  // A later object with the same uid took the entry over; it stays findable.
  auto it = dict_id.find(registered_);
  if (it != dict_id.end() && it->second == this) dict_id.erase(it);
  registered_.clear();
}

}  // namespace tw
