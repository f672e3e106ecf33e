/*
 * Binds a panel of cells to a player's equipment inventory and draws the stack that belongs to
 * each cell. The panel starts hidden; InitPanel attaches the inventory and shows the panel once
 * the player's equipment data exists. Until then RefreshPanel finds no inventory and draws
 * nothing.
 */
#include "game/ui/EquipPanel.h"

#include "engine/core/Runtime.h"
#include "game/core/PlayerData.h"
#include "game/inventory/InventoryData.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterInventory.h"
#include "game/ui/EquipSlotUI.h"
#include "game/ui/PlayerUI.h"

namespace tw {

TW_REGISTER_COMPONENT(EquipPanel, 0)

namespace {
const bool kResetOnShutdown = [] {
  engine::Runtime::AddShutdownHook([] { EquipPanel::panel_list.clear(); });
  return true;
}();
}  // namespace

EquipPanel* EquipPanel::Get(int player_id) { return FirstOfPlayer(panel_list, player_id); }

void EquipPanel::OnCreate() {
  ItemSlotPanel::OnCreate();
  panel_list.push_back(this);
  unfocus_when_out = true;
  parent_ui = FindParentUI();
  Hide(true);
}

void EquipPanel::OnDestroy() {
  ItemSlotPanel::OnDestroy();
  std::erase(panel_list, this);
}

void EquipPanel::InitPanel() {
  ItemSlotPanel::InitPanel();
  PlayerCharacter* player = GetPlayer();
  const PlayerData* pdata = PlayerData::Get();
  // An inventory already set ends the call here, so repeated calls do not attach it again.
  if (IsInventorySet() || !player || !pdata || !pdata->HasEquipInventory(player->player_id)) return;
  const InventoryData* equipment = player->Inventory() ? player->Inventory()->GetEquipData() : nullptr;
  if (!equipment) return;
  SetInventory(InventoryType::Equipment, equipment->uid, equipment->size);
  Show(true);
}

void EquipPanel::RefreshPanel() {
  InventoryData* equipment = GetInventory();
  if (!equipment) return;
  for (const auto& s : slots) {
    auto* slot = dynamic_cast<ItemSlot*>(s.Get());
    if (!slot) continue;
    const auto* cell = dynamic_cast<EquipSlotUI*>(slot);
    // Equipment cells are looked up by equip_slot itself, because their index takes that number
    // only in OnStart. Other cells fall back to their index.
    ShowStack(*slot, equipment->GetItem(cell ? static_cast<int>(cell->equip_slot) : slot->index));
  }
}

}  // namespace tw
