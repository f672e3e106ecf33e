/*
 * Binds a panel of cells to a player's main inventory, refreshes them, and lets shortcut keys
 * press them. Like a mouse press, a shortcut ends in PressSlot, but it first drops the current
 * selection. The panel stays hidden from OnCreate until InitPanel finds the player's inventory
 * data, attaches it and shows the panel.
 */
#include "game/ui/InventoryPanel.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/UIText.h"
#include "game/controls/Bindings.h"
#include "game/core/PlayerData.h"
#include "game/inventory/InventoryData.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterInventory.h"
#include "game/ui/PlayerUI.h"

namespace tw {

TW_REGISTER_COMPONENT(InventoryPanel, 0)

namespace {
const bool kResetOnShutdown = [] {
  engine::Runtime::AddShutdownHook([] { InventoryPanel::panel_list.clear(); });
  return true;
}();
}  // namespace

InventoryPanel* InventoryPanel::Get(int player_id) { return FirstOfPlayer(panel_list, player_id); }

void InventoryPanel::OnCreate() {
  ItemSlotPanel::OnCreate();
  panel_list.push_back(this);
  unfocus_when_out = true;
  parent_ui = FindParentUI();
  for (const auto& slot : slots)
    if (slot) slot->onPressKey.Add(*this, [this](UISlot* s) { OnPressShortcut(s); });
  Hide(true);
}

void InventoryPanel::OnDestroy() {
  ItemSlotPanel::OnDestroy();
  std::erase(panel_list, this);
}

void InventoryPanel::InitPanel() {
  ItemSlotPanel::InitPanel();
  PlayerCharacter* player = GetPlayer();
  const PlayerData* pdata = PlayerData::Get();
  // Returns without effect when an inventory is already set or the player's data is not there yet,
  // so a later call can still complete the setup.
  if (IsInventorySet() || !player || !pdata || !pdata->HasInventory(player->player_id)) return;
  const InventoryData* inventory = player->Inventory() ? player->Inventory()->GetInventoryData() : nullptr;
  if (!inventory) return;
  SetInventory(InventoryType::Inventory, inventory->uid, inventory->size);
  Show(true);
}

void InventoryPanel::RefreshPanel() {
  ItemSlotPanel::RefreshPanel();
  RunAutoActionsOfShownItems();
  ShowShortcutKeys();
}

// A layout that shows the keys on its cells ("Key" with a text) shows the player's own.
void InventoryPanel::ShowShortcutKeys() {
  for (const auto& slot : slots) {
    // Only indices below kSlotKeys have a bound key; cells from there on keep their layout's text.
    if (!slot || slot->index >= Bindings::kSlotKeys) continue;
    engine::Object* key = slot->object().FindInChildren("Key");
    engine::UIText* text = key ? key->GetComponent<engine::UIText>() : nullptr;
    // An empty text is left empty, so a layout can keep a cell free of a key label.
    if (!text || text->text.empty()) continue;
    const std::string label = engine::KeySdlName(Bindings::Get().SlotKey(slot->index));
    // Written only on a change, so a rebound key shows at the next refresh and an unchanged one
    // costs no text update.
    if (text->text != label) text->SetText(label);
  }
}

void InventoryPanel::OnPressShortcut(UISlot* slot) {
  if (!slot) return;
  // Must come before the press, so that the press does not act on an earlier selection.
  CancelSelection();
  PressSlot(slot->index);
}

}  // namespace tw
