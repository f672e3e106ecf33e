/*
 * Connects a pot in the world to the mixing panel: using its selectable calls OpenMixing, which
 * hands the panel the player, the pot and the uid its contents are stored under.
 */
#include "game/world/MixingPot.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/core/UniqueID.h"
#include "game/ui/MixingPanel.h"
#include "game/world/RegistryQueries.h"
#include "game/world/Selectable.h"

namespace tw {

TW_REGISTER_COMPONENT(MixingPot, 0)

namespace {

// The list is static and outlives the runtime, so a shutdown hook empties it of its pointers to
// pots.
const bool kInstalled = [] {
  engine::Runtime::AddShutdownHook([] { MixingPot::pot_list.Clear(); });
  return true;
}();

}  // namespace

const std::string& MixingPot::GetUID() const {
  static const std::string kNone;
  const UniqueID* uid = unique_id.Get();
  return uid ? uid->unique_id : kNone;
}

glm::vec3 MixingPot::GetPosition() const { return transform().GetPosition(); }

MixingPot* MixingPot::GetNearest(glm::vec3 pos, float range) { return NearestIn(pot_list, pos, range); }

void MixingPot::OpenMixing(PlayerCharacter* player) {
  // The uid is the inventory's key, so a pot with none, or an empty one, is turned away before the
  // panel is asked.
  if (GetUID().empty()) {
    spdlog::error("You must generate the UID to use the mixing pot feature.");
    return;
  }
  if (MixingPanel* panel = MixingPanel::Get()) panel->ShowMixing(player, this, GetUID());
}

void MixingPot::OnCreate() {
  pot_list.Add(this, list_slot_);
  unique_id = GetComponent<UniqueID>();
}

void MixingPot::OnStart() {
  select = GetComponent<Selectable>();
  if (Selectable* s = select.Get()) s->onUse.Add(this, [this](PlayerCharacter* player) { OpenMixing(player); });
}

void MixingPot::OnDestroy() { pot_list.Remove(list_slot_); }

}  // namespace tw
