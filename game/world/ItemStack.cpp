/*
 * Keeps a counted pile whose number lives in the save data alone: reads and changes both go
 * through the custom value under GetCountUID, so there is no second copy to keep in step. OnCreate
 * lists the stack for GetNearest and finds the UniqueID that OnStart needs for the key. OnFrame
 * polls the count and shows or hides the mesh to match.
 */
#include "game/world/ItemStack.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/core/PlayerData.h"
#include "game/core/UniqueID.h"
#include "game/world/RegistryQueries.h"
#include "game/world/Selectable.h"

namespace tw {

// After the uids (-40), whose key it reads at start.
TW_REGISTER_COMPONENT(ItemStack, 0)

namespace {

const bool kInstalled = [] {
  engine::Runtime::AddShutdownHook([] { ItemStack::stack_list.Clear(); });
  return true;
}();

}  // namespace

std::string ItemStack::GetCountUID() const { return GetUID() + kCountSuffix; }

int ItemStack::GetItemCount() const {
  const PlayerData* pdata = PlayerData::Get();
  return pdata ? pdata->GetCustomValue(GetCountUID()) : 0;
}

void ItemStack::SetCount(int count) {
  if (PlayerData* pdata = PlayerData::Get()) pdata->SetCustomValue(GetCountUID(), count);
}

// item_max is not applied here; a caller that must respect it checks before adding.
void ItemStack::AddItem(int value) { SetCount(GetItemCount() + value); }

// Taking 5 from a count of 3 stores 0.
void ItemStack::RemoveItem(int value) { SetCount(std::max(GetItemCount() - value, 0)); }

const std::string& ItemStack::GetUID() const {
  // Static, so the returned reference stays valid for a stack without a UniqueID.
  static const std::string kNone;
  const UniqueID* uid = unique_id.Get();
  return uid ? uid->unique_id : kNone;
}

glm::vec3 ItemStack::GetPosition() const { return transform().GetPosition(); }

ItemStack* ItemStack::GetNearest(glm::vec3 pos, float range) { return NearestIn(stack_list, pos, range); }

void ItemStack::OnCreate() {
  stack_list.Add(this, stack_slot_);
  selectable = GetComponent<Selectable>();
  unique_id = GetComponent<UniqueID>();
}

void ItemStack::OnStart() {
  // Only a save that has never seen this stack gives it its starting count; 0 is a count too.
  PlayerData* pdata = PlayerData::Get();
  if (pdata && !pdata->HasCustomValue(GetCountUID())) SetCount(item_start);
}

void ItemStack::OnFrame() {
  engine::Object* mesh = item_mesh.Get();
  const bool filled = GetItemCount() > 0;
  if (mesh && mesh->IsActiveSelf() != filled) mesh->SetActive(filled);
}

void ItemStack::OnDestroy() { stack_list.Remove(stack_slot_); }

}  // namespace tw
