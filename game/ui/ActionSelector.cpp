/*
 * Runs the world action menu from opening to choice. Show stores the player, target and point,
 * fills the buttons and lays them out; OnFrame then keeps the ring over the point and closes the
 * menu when the player strays or the target is gone. A click or accept ends in OnClickAction,
 * which runs the action and hides the menu. Hide drops both references, so whatever needs them
 * must read them first.
 */
#include "game/ui/ActionSelector.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/controls/PlayerControls.h"
#include "game/player/PlayerCharacter.h"
#include "game/ui/ActionSelectorButton.h"
#include "game/world/Selectable.h"

namespace tw {

TW_REGISTER_COMPONENT(ActionSelector, 0)

namespace {

// The registry empties when the runtime shuts down, so tests do not leak into each other.
const bool kResetRegistered = [] {
  engine::Runtime::AddShutdownHook([] { ActionSelector::selector_list.clear(); });
  return true;
}();

}  // namespace

ActionSelector* ActionSelector::Get(int player_id) {
  for (ActionSelector* menu : selector_list) {
    // This lookup also writes: a menu with no player adopts the one asked for, and stays
    // unassigned when no such player is found. Hide clears the player, so a menu can be adopted
    // again after each closing.
    if (!menu->character) menu->character = engine::Ref<PlayerCharacter>(PlayerCharacter::Get(player_id));
    if (menu->character && menu->character->player_id == player_id) return menu;
  }
  return nullptr;
}

void ActionSelector::OnCreate() {
  selector_list.push_back(this);
  ActionSelectorBase::OnCreate();
}

void ActionSelector::OnDestroy() {
  UISlotPanel::OnDestroy();
  // Get walks raw pointers, so a destroyed menu must leave the list.
  std::erase(selector_list, this);
}

void ActionSelector::Show(PlayerCharacter* player, Selectable* target, glm::vec3 pos) {
  if (!target || !player) return;
  // Using the same object again while its menu is open changes nothing, so the selection and
  // animation do not restart.
  if (IsVisible() && select.Get() == target && character.Get() == player) return;
  character = engine::Ref<PlayerCharacter>(player);
  select = engine::Ref<Selectable>(target);
  // Comes after the references are stored, since it reads them, and before FollowPoint, which lays
  // out only the buttons shown here.
  RefreshSelector();
  ResetAnimator();
  transform().SetPosition(pos);
  interact_pos = pos;
  object().SetActive(true);
  FollowPoint();
  selection_index = 0;
  UIPanel::Show(false);
}

void ActionSelector::Hide(bool instant) {
  if (!IsVisible()) return;
  UIPanel::Hide(instant);
  character.Reset();
  select.Reset();
  FireHide();
}

void ActionSelector::RefreshSelector() {
  HideButtons();
  Selectable* target = select.Get();
  if (!target) return;
  PlayerCharacter* player = character.Get();
  // Stops at the first action that finds no free button, so with four buttons a fifth usable
  // action is left out.
  for (const SAction* action : target->actions)
    if (action && !action->IsAuto() && action->CanDoAction(player, target) && !AddButton(action)) break;
}

void ActionSelector::OnFrame() {
  ActionSelectorBase::OnFrame();
  // With a use range of 2 the menu closes once the player is more than 2.4 from the opening point.
  if (IsVisible() && character && select &&
      glm::distance(character->GetPosition(), interact_pos) > kCloseRangeMult * select->use_range)
    Hide();
  // Visibility is asked again because the distance check may just have closed the menu.
  if (IsVisible()) {
    // Drawn flat on the screen, the menu always faces the camera; it only follows the point.
    if (select) FollowPoint();
    else Hide();
  }
  if (IsVisible() && PlayerControls::IsAnyGamePad() && GetFocusedPanel() != this) Focus();
}

void ActionSelector::FollowPoint() {
  if (!ring) return;
  glm::vec2 point;
  const bool in_view = WorldToCanvas(*ring, interact_pos, &point);
  if (ring->object().IsActiveSelf() != in_view) ring->object().SetActive(in_view);
  if (in_view) PlaceButtons(point);
}

void ActionSelector::OnClick(UISlot* button) {
  if (const ActionSelectorButton* b = GetButton(button)) OnClickAction(b->GetAction());
}

void ActionSelector::OnClickAction(const SAction* action) {
  // Taken before Hide at the end, which clears both references.
  PlayerCharacter* player = character.Get();
  Selectable* target = select.Get();
  if (!IsVisible() || !action || !player || !target) return;
  player->FaceTorward(interact_pos);
  // Checked again: the object may have changed while the menu was open.
  if (action->CanDoAction(player, target)) action->DoAction(player, target);
  Hide();
}

void ActionSelector::OnAccept(UISlot*) {
  OnClick(GetSelectSlot());
  UnfocusAll();
}

void ActionSelector::OnCancel(UISlot*) { Hide(); }

void ActionSelector::OnMouseClick(glm::vec3) { Hide(); }

}  // namespace tw
