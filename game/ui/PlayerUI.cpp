#include "game/ui/PlayerUI.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/content/ItemData.h"
#include "game/controls/PlayerControlsMouse.h"
#include "game/inventory/InventoryData.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterHooks.h"
#include "game/player/PlayerCharacterInventory.h"
#include "game/player/PlayerCharacterInventoryHooks.h"
#include "game/ui/BagPanel.h"
#include "game/ui/ItemSlotPanel.h"
#include "game/ui/UIHooks.h"
#include "game/world/WorldHooks.h"

namespace tw {

TW_REGISTER_COMPONENT(PlayerUI, 0)

namespace {

PlayerUI* HudOf(const PlayerCharacter* character) { return character ? PlayerUI::Get(character->player_id) : nullptr; }

// The player, its inventory and the world objects ask the HUD for the item selection and
// drop it through their hook slots; this library fills them when it loads.
const bool kHooksFilled = [] {
  PlayerCharacterInventoryHooks::Get().cancel_selection = [](PlayerCharacter& character) {
    if (PlayerUI* ui = HudOf(&character)) ui->CancelSelection();
  };
  PlayerCharacterHooks& player = PlayerCharacterHooks::Get();
  player.selected_slot_index = [](int id) {
    const PlayerUI* ui = PlayerUI::Get(id);
    return ui ? ui->GetSelectedSlotIndex() : -1;
  };
  player.selected_slot_inventory = [](int id) {
    const PlayerUI* ui = PlayerUI::Get(id);
    return ui ? ui->GetSelectedSlotInventory() : nullptr;
  };
  WorldHooks& world = WorldHooks::Get();
  world.selected_slot = [](PlayerCharacter* character) {
    const PlayerUI* ui = HudOf(character);
    return ui ? ui->GetSelectedSlot() : nullptr;
  };
  world.cancel_selection = [](PlayerCharacter* character) {
    if (PlayerUI* ui = HudOf(character)) ui->CancelSelection();
  };
  engine::Runtime::AddShutdownHook([] { PlayerUI::ui_list.clear(); });
  return true;
}();

}  // namespace

PlayerUI* PlayerUI::Get(int id) {
  for (PlayerUI* ui : ui_list)
    if (ui->player_id == id) return ui;
  return nullptr;
}

PlayerUI* PlayerUI::GetFirst() {
  const PlayerCharacter* first = PlayerCharacter::GetFirst();
  return first ? Get(first->player_id) : nullptr;
}

PlayerCharacter* PlayerUI::GetPlayer() const { return PlayerCharacter::Get(player_id); }

void PlayerUI::OnCreate() {
  UIPanel::OnCreate();
  ui_list.push_back(this);
  for (ItemSlotPanel* panel : object().GetComponentsInChildren<ItemSlotPanel>())
    if (panel->object().IsActiveInHierarchy()) item_slot_panels.emplace_back(panel);
  Show(true);
}

void PlayerUI::OnDestroy() {
  UIPanel::OnDestroy();
  std::erase(ui_list, this);
}

void PlayerUI::OnStart() {
  if (PlayerControlsMouse* mouse = PlayerControlsMouse::Get())
    mouse->onRightClick.Add(*this, [this](glm::vec3) { CancelSelection(); });
}

void PlayerUI::OnFrame() {
  UIPanel::OnFrame();
  // Hidden panels do not run their own frames, so the HUD keeps them bound.
  for (const auto& panel : item_slot_panels)
    if (panel) panel->InitPanel();
  BindBag();
}

void PlayerUI::BindBag() {
  PlayerCharacter* player = GetPlayer();
  BagPanel* bag = player ? BagPanel::Get(player_id) : nullptr;
  if (!bag) return;
  const PlayerCharacterInventory* items = player->Inventory();
  const InventoryItemData* best = items ? items->GetBestEquippedBag() : nullptr;
  const ItemData* idata = best ? best->GetItem() : nullptr;
  if (idata) bag->ShowBag(player, best->uid, idata->bag_size);
  else bag->HideBag();
}

void PlayerUI::CancelSelection() {
  ItemSlotPanel::CancelSelectionAll();
  if (const auto& hide = UIHooks::Get().hide_action_selectors) hide(player_id);
  onCancelSelection.Invoke();
}

ItemSlot* PlayerUI::GetSelectedSlot() const { return ItemSlotPanel::GetSelectedSlotInAllPanels(); }

int PlayerUI::GetSelectedSlotIndex() const {
  const ItemSlot* slot = GetSelectedSlot();
  return slot ? slot->index : -1;
}

InventoryData* PlayerUI::GetSelectedSlotInventory() const {
  const ItemSlot* slot = GetSelectedSlot();
  return slot ? slot->GetInventory() : nullptr;
}

}  // namespace tw
