/*
 * Shows the contents of a worn bag: ShowBag binds the panel to the bag's inventory and player
 * before making it visible, and HideBag unbinds it. Each refresh also runs the automatic actions
 * of the items shown.
 */
#include "game/ui/BagPanel.h"

#include "engine/core/Runtime.h"

namespace tw {

TW_REGISTER_COMPONENT(BagPanel, 0)

namespace {
const bool kResetOnShutdown = [] {
  engine::Runtime::AddShutdownHook([] { BagPanel::panel_list.clear(); });
  return true;
}();
}  // namespace

BagPanel* BagPanel::Get(int player_id) { return FirstOfPlayer(panel_list, player_id); }

void BagPanel::OnCreate() {
  ItemSlotPanel::OnCreate();
  panel_list.push_back(this);
  unfocus_when_out = true;
}

void BagPanel::OnDestroy() {
  ItemSlotPanel::OnDestroy();
  std::erase(panel_list, this);
}

void BagPanel::ShowBag(PlayerCharacter* player, const std::string& uid, int max) {
  // An empty uid leaves the panel as it was; it does not hide it.
  if (uid.empty()) return;
  SetInventory(InventoryType::Bag, uid, max);
  SetPlayer(player);
  SetVisible(true);
}

void BagPanel::HideBag() {
  SetInventory(InventoryType::Bag, "", 0);
  SetVisible(false);
}

void BagPanel::RefreshPanel() {
  ItemSlotPanel::RefreshPanel();
  RunAutoActionsOfShownItems();
}

}  // namespace tw
