/*
 * Binds the panel to one chest's inventory while it is open and lets go of it on hiding.
 * ShowStorage sets the inventory and player, refreshes, hides a visible crafting panel of the same
 * player and then shows itself. RefreshPanel doubles as the distance check that closes it. Panels
 * enter the shared panel_list at creation and leave it at destruction, so the static lookups also
 * cover hidden ones.
 */
#include "game/ui/StoragePanel.h"

#include <glm/geometric.hpp>

#include "engine/core/Runtime.h"
#include "game/player/PlayerCharacter.h"
#include "game/ui/CraftPanel.h"
#include "game/world/Selectable.h"

namespace tw {

TW_REGISTER_COMPONENT(StoragePanel, 0)

namespace {
const bool kResetOnShutdown = [] {
  engine::Runtime::AddShutdownHook([] { StoragePanel::panel_list.clear(); });
  return true;
}();
}  // namespace

StoragePanel* StoragePanel::Get(int player_id) { return FirstOfPlayer(panel_list, player_id); }

bool StoragePanel::IsAnyVisible() {
  for (const StoragePanel* panel : panel_list)
    if (panel->IsVisible()) return true;
  return false;
}

void StoragePanel::OnCreate() {
  ItemSlotPanel::OnCreate();
  panel_list.push_back(this);
  unfocus_when_out = true;
  onPressCancel.Add(*this, [this](UISlot*) { Hide(); });
}

void StoragePanel::OnDestroy() {
  ItemSlotPanel::OnDestroy();
  std::erase(panel_list, this);
}

void StoragePanel::ShowStorage(PlayerCharacter* player, const std::string& uid, int max) {
  if (uid.empty()) return;
  // Inventory and player must be set before the refresh, which reads both.
  SetInventory(InventoryType::Storage, uid, max);
  SetPlayer(player);
  RefreshPanel();
  // Where the crafting panel stands: the chest takes its place.
  if (CraftPanel* crafting = CraftPanel::Get(GetPlayerID()); crafting && crafting->IsVisible()) crafting->Hide();
  Show(false);
}

void StoragePanel::RefreshPanel() {
  ItemSlotPanel::RefreshPanel();
  if (!IsVisible()) return;
  const PlayerCharacter* player = GetPlayer();
  const Selectable* storage = Selectable::GetByUID(inventory_uid);
  // The limit scales with the chest: a use_range of 2 closes the panel beyond 2.4. When the player
  // or the chest cannot be found, distance closes nothing.
  if (player && storage &&
      glm::distance(player->GetPosition(), storage->GetPosition()) > kCloseRangeFactor * storage->use_range)
    Hide();
}

void StoragePanel::Hide(bool instant) {
  ItemSlotPanel::Hide(instant);
  SetInventory(InventoryType::Storage, "", 0);
  CancelSelection();
}

}  // namespace tw
