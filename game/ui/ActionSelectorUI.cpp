/*
 * Lists what the player can do with the item in one cell, and runs the choice on that cell. Show
 * binds the cell, RefreshSelector builds the buttons from the item's actions, and a click or the
 * gamepad accept ends in OnClickAction. The cell stays bound in slot after hiding. While the menu
 * is visible and a gamepad is in use, OnFrame takes the focus and keeps the earlier panel in
 * prev_panel, so that accept and cancel can hand it back.
 */
#include "game/ui/ActionSelectorUI.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/content/ItemData.h"
#include "game/controls/PlayerControls.h"
#include "game/player/PlayerCharacter.h"
#include "game/ui/ActionSelectorButton.h"
#include "game/ui/ItemSlotPanel.h"
#include "game/ui/PlayerUI.h"

namespace tw {

TW_REGISTER_COMPONENT(ActionSelectorUI, 0)

namespace {

// The list is static and holds raw pointers, so it has to be emptied when the runtime shuts down.
const bool kResetOnShutdown = [] {
  engine::Runtime::AddShutdownHook([] { ActionSelectorUI::selector_list.clear(); });
  return true;
}();

}  // namespace

ActionSelectorUI* ActionSelectorUI::Get(int player_id) {
  for (ActionSelectorUI* menu : selector_list) {
    const PlayerCharacter* player = menu->GetPlayer();
    if (player && player->player_id == player_id) return menu;
  }
  return nullptr;
}

PlayerCharacter* ActionSelectorUI::GetPlayer() const {
  if (const PlayerUI* ui = parent_ui.Get()) return ui->GetPlayer();
  return PlayerCharacter::GetFirst();
}

void ActionSelectorUI::OnCreate() {
  selector_list.push_back(this);
  if (engine::Object* up = object().parent()) parent_ui = up->GetComponentInParent<PlayerUI>();
  ActionSelectorBase::OnCreate();
}

void ActionSelectorUI::OnDestroy() {
  UISlotPanel::OnDestroy();
  std::erase(selector_list, this);
}

void ActionSelectorUI::Show(ItemSlot* item_slot) {
  // A second request for the cell already shown changes nothing, while another cell rebinds the
  // open menu.
  if (!item_slot || !GetPlayer() || (IsVisible() && slot.Get() == item_slot)) return;
  slot = item_slot;
  RefreshSelector();
  RingSpace space;
  // The cell's centre is in screen pixels and the ring works in its parent's units: with origin
  // (0, 0) and 2 pixels per unit, (640, 360) becomes (320, 180). The buttons must exist by now,
  // hence the refresh above.
  if (const engine::UIRect* at = item_slot->GetComponent<engine::UIRect>(); at && ring && RingSpace::Of(*ring, space))
    PlaceButtonsClear(space.FromScreen(at->GetScreenRect().Center()));
  object().SetActive(true);
  ResetAnimator();
  if (animator) animator->SetBool(kSoloBool, CountButtons() == 1);
  selection_index = 0;
  UIPanel::Show(false);
}

void ActionSelectorUI::Hide(bool instant) {
  // Leaving early keeps FireHide from being called for a menu that is already closed.
  if (!IsVisible()) return;
  UIPanel::Hide(instant);
  FireHide();
}

void ActionSelectorUI::RefreshSelector() {
  HideButtons();
  ItemSlot* s = slot.Get();
  const ItemData* item = s ? s->GetItem() : nullptr;
  if (!item) return;
  PlayerCharacter* player = GetPlayer();
  // Automatic actions and those not possible now get no button. The first AddButton that returns
  // false ends the list.
  for (const SAction* action : item->actions)
    if (action && !action->IsAuto() && action->CanDoAction(player, s) && !AddButton(action, action->GetTitle(player, s)))
      break;
}

void ActionSelectorUI::OnFrame() {
  ActionSelectorBase::OnFrame();
  if (!IsVisible() || !PlayerControls::IsAnyGamePad()) return;
  UISlotPanel* focus = GetFocusedPanel();
  // Without this return prev_panel would be overwritten with the menu itself, and the way back
  // would be lost.
  if (focus == this) return;
  prev_panel = focus;
  Focus();
}

void ActionSelectorUI::OnClick(UISlot* button) {
  if (const ActionSelectorButton* b = GetButton(button)) OnClickAction(b->GetAction());
}

void ActionSelectorUI::OnClickAction(const SAction* action) {
  ItemSlot* s = slot.Get();
  PlayerCharacter* player = GetPlayer();
  // Needs an open menu, so a click that arrives after Hide runs nothing.
  if (!IsVisible() || !action || !s || !player) return;
  if (PlayerUI* ui = PlayerUI::Get(player->player_id)) ui->CancelSelection();
  Hide();
  // Checked again: the item may have changed while the menu was open.
  if (action->CanDoAction(player, s)) action->DoAction(player, s);
}

void ActionSelectorUI::OnAccept(UISlot*) {
  // Takes the slot under the gamepad cursor, not the argument. The action runs before the focus
  // goes back.
  OnClick(GetSelectSlot());
  UnfocusAll();
  if (UISlotPanel* prev = prev_panel.Get()) prev->Focus();
}

void ActionSelectorUI::OnCancel(UISlot*) {
  // Read before the calls that close the menu, since the focus goes back only if the menu held it.
  const bool had_focus = focused;
  ItemSlotPanel::CancelSelectionAll();
  Hide();
  // The gamepad cursor goes back to the cell the menu was opened from.
  if (UISlotPanel* prev = prev_panel.Get(); had_focus && prev) prev->Focus();
}

void ActionSelectorUI::OnMouseClick(glm::vec3) { Hide(); }

}  // namespace tw
