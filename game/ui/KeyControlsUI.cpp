/*
 * Lets a player's gamepad drive the slot panels: a direction press moves the cursor, and the
 * buttons act on the focused cell. OnFrame moves first, then drops a focus that is no longer
 * visible, then handles the buttons, so they act on the new cell. A move follows the cell's own
 * link if it has one, else steps through the panel's grid, and hidden targets are passed over by
 * moving again. The focused panel is shared by all instances, while controls and menus are looked
 * up by player_id.
 */
#include "game/ui/KeyControlsUI.h"

#include "engine/core/Runtime.h"
#include "game/controls/PlayerControls.h"
#include "game/ui/ActionSelectorBase.h"
#include "game/ui/EquipPanel.h"
#include "game/ui/InventoryPanel.h"
#include "game/ui/ReadPanel.h"
#include "game/ui/UISlotPanel.h"

namespace tw {

TW_REGISTER_COMPONENT(KeyControlsUI, 0)

namespace {
// Registers, at program start, the hook that empties the static list at engine shutdown.
const bool kResetOnShutdown = [] {
  engine::Runtime::AddShutdownHook([] { KeyControlsUI::controls_ui_list.clear(); });
  return true;
}();
}  // namespace

KeyControlsUI* KeyControlsUI::Get(int id) {
  for (KeyControlsUI* k : controls_ui_list)
    if (k->player_id == id) return k;
  return nullptr;
}

void KeyControlsUI::OnCreate() { controls_ui_list.push_back(this); }

void KeyControlsUI::OnDestroy() { std::erase(controls_ui_list, this); }

bool KeyControlsUI::IsGamePad() const {
  const PlayerControls* c = PlayerControls::Get(player_id);
  return c && c->gamepad_controls;
}

UISlotPanel* KeyControlsUI::GetFocusedPanel() const { return UISlotPanel::GetFocusedPanel(); }

UISlot* KeyControlsUI::GetSelectedSlot() const {
  UISlotPanel* p = GetFocusedPanel();
  return p ? p->GetSelectSlot() : nullptr;
}

int KeyControlsUI::GetSelectedIndex() const {
  UISlotPanel* p = GetFocusedPanel();
  // -1 means that no panel has focus.
  return p ? p->selection_index : -1;
}

bool KeyControlsUI::IsPanelFocusItem() const {
  const auto* slot = dynamic_cast<const ItemSlot*>(GetSelectedSlot());
  return slot && slot->GetItem();
}

void KeyControlsUI::OnFrame() {
  PlayerControls* controls = PlayerControls::Get(player_id);
  // Nothing below runs for a player without gamepad controls.
  if (!controls || !controls->gamepad_controls) return;

  glm::vec2 dir(0.0f);
  // One direction per frame: with several pressed, left wins over right, then up, then down. Up is
  // positive y.
  if (controls->IsUIPressLeft()) dir = {-1.0f, 0.0f};
  else if (controls->IsUIPressRight()) dir = {1.0f, 0.0f};
  else if (controls->IsUIPressUp()) dir = {0.0f, 1.0f};
  else if (controls->IsUIPressDown()) dir = {0.0f, -1.0f};
  if (dir != glm::vec2(0.0f)) Navigate(GetFocusedPanel(), dir);

  // A panel may have closed since the last frame, or the cursor may rest on a hidden cell. Letting
  // go here keeps the buttons below from acting on something the player can't see.
  if (UISlotPanel* focus = GetFocusedPanel(); focus && (!focus->IsVisible() || focus->IsSelectedInvisible()))
    StopNavigate();

  if (controls->IsPressUISelect()) {
    // The cell is looked up afresh for each button, because an earlier handler may have moved or
    // dropped the focus.
    if (UISlot* slot = GetSelectedSlot()) slot->KeyPressAccept();
    // Accept closes the text panel only when it is fully visible; cancel below needs it merely
    // visible.
    if (ReadPanel* read = ReadPanel::Get(ReadPanel::kTextPanel); read && read->IsFullyVisible()) read->Hide();
  }
  if (controls->IsPressUIUse()) {
    if (UISlot* slot = GetSelectedSlot()) slot->KeyPressUse();
  }
  if (controls->IsPressUICancel()) {
    if (UISlot* slot = GetSelectedSlot()) slot->KeyPressCancel();
    if (ReadPanel* read = ReadPanel::Get(ReadPanel::kTextPanel); read && read->IsVisible()) read->Hide();
  }
  if (controls->IsPressAttack()) {
    UISlotPanel* focus = GetFocusedPanel();
    // Only these two kinds of panel give up selection and focus on attack; a focus on another
    // panel stays.
    if (dynamic_cast<InventoryPanel*>(focus) || dynamic_cast<EquipPanel*>(focus)) {
      ItemSlotPanel::CancelSelectionAll();
      UISlotPanel::UnfocusAll();
    }
  }
}

void KeyControlsUI::StopNavigate() {
  ActionSelectorBase::HidePlayerMenus(player_id);
  UISlotPanel::UnfocusAll();
}

void KeyControlsUI::Navigate(glm::vec2 dir) { Navigate(GetFocusedPanel(), dir); }
void KeyControlsUI::Navigate(UISlotPanel* panel, glm::vec2 dir) { NavigateFrom(panel, dir, 0); }
void KeyControlsUI::NavigateTo(UISlot* slot, glm::vec2 dir) { NavigateToFrom(slot, dir, 0); }
void KeyControlsUI::NavigateAuto(UISlotPanel* panel, glm::vec2 dir) { NavigateAutoFrom(panel, dir, 0); }

void KeyControlsUI::NavigateFrom(UISlotPanel* panel, glm::vec2 dir, int depth) {
  // The three From methods call one another, and links between hidden panels can form a loop. The
  // depth, raised on each of these calls, ends it.
  if (depth > kMaxNavigateDepth) return;
  UISlot* selected = panel ? panel->GetSelectSlot() : nullptr;
  // Without a selected cell there is nothing to step from, so the direction picks one of the
  // default panels to enter.
  if (!selected) {
    UISlotPanel* entry = nullptr;
    if (IsLeft(dir)) entry = default_left.Get();
    else if (IsRight(dir)) entry = default_right.Get();
    else if (IsUp(dir)) entry = default_top.Get();
    else if (IsDown(dir)) entry = default_down.Get();
    // No default panel for that direction: the cursor stays where it is.
    if (entry) entry->Focus();
    return;
  }
  UISlot* next = nullptr;
  // A link set on the cell takes precedence over the grid step.
  if (IsLeft(dir) && selected->left) next = selected->left.Get();
  else if (IsRight(dir) && selected->right) next = selected->right.Get();
  else if (IsUp(dir) && selected->top) next = selected->top.Get();
  else if (IsDown(dir) && selected->down) next = selected->down.Get();
  if (next) NavigateToFrom(next, dir, depth + 1);
  else NavigateAutoFrom(panel, dir, depth + 1);
}

void KeyControlsUI::NavigateToFrom(UISlot* slot, glm::vec2 dir, int depth) {
  if (!slot) return;
  UISlotPanel* panel = slot->GetParent();
  // The index is set after Focus, so the linked cell is the one that ends up selected.
  if (panel && panel->IsVisible()) {
    panel->Focus();
    panel->selection_index = slot->index;
    return;
  }
  // The linked panel is hidden, so the move carries on in the same direction from that panel's own
  // selected cell, or from the default panels if it has none.
  NavigateFrom(panel, dir, depth + 1);
}

void KeyControlsUI::NavigateAutoFrom(UISlotPanel* panel, glm::vec2 dir, int depth) {
  if (!panel || depth > kMaxNavigateDepth) return;
  const int old = panel->selection_index;
  // With 5 slots per row and index 7, left gives 6, right 8, up 2 and down 12. Rows are not
  // bounded sideways: left from 5 gives 4, the end of the row above.
  if (IsLeft(dir)) panel->selection_index -= 1;
  else if (IsRight(dir)) panel->selection_index += 1;
  else if (IsUp(dir)) panel->selection_index -= panel->slots_per_row;
  else if (IsDown(dir)) panel->selection_index += panel->slots_per_row;

  // Landing on a hidden cell moves on from there in the same direction.
  if (panel->IsSelectedInvisible()) NavigateFrom(panel, dir, depth + 1);

  // A step out of the grid either releases the focus or goes back to the index held on entry: with
  // 10 cells, right from 9 gives 10, which is restored to 9.
  if (!panel->IsSelectedValid()) {
    if (panel->unfocus_when_out) UISlotPanel::UnfocusAll();
    else panel->selection_index = old;
  }
}

}  // namespace tw
