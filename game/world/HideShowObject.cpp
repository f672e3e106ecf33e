/*
 * Sets whether an object is active, at start and on Show or Hide. With a uid, a state found in the
 * player data outranks visible_at_start, and later changes go through UniqueID; without one, they
 * touch only the object itself.
 */
#include "game/world/HideShowObject.h"

#include <spdlog/spdlog.h>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/core/PlayerData.h"
#include "game/core/UniqueID.h"

namespace tw {

TW_REGISTER_COMPONENT(HideShowObject, 0)

bool HideShowObject::HasUID() const {
  const UniqueID* uid = unique_id.Get();
  return uid && uid->HasUID();
}

void HideShowObject::OnCreate() { unique_id = GetComponent<UniqueID>(); }

void HideShowObject::OnStart() {
  const PlayerData* pdata = PlayerData::Get();
  // HasUID comes first because it also proves unique_id can be dereferenced.
  if (HasUID() && pdata && pdata->HasHiddenState(unique_id->unique_id))
    object().SetActive(!pdata->IsObjectHidden(unique_id->unique_id));
  else
    object().SetActive(visible_at_start);
  if (!HasUID() && runtime().time.time < kWarnWindow) spdlog::error(kMissingUID, object().name);
}

void HideShowObject::Hide() {
  if (HasUID()) unique_id->Hide();
  else object().SetActive(false);
}

void HideShowObject::Show() {
  if (HasUID()) unique_id->Show();
  else object().SetActive(true);
}

}  // namespace tw
