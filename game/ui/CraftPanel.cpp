/*
 * Shows the recipe categories open to the player and drives the sub-panel that lists the recipes
 * of the chosen one. RefreshCategories fills the slots from the groups the crafting component
 * offers, and a click passes a slot's group to the sub-panel. RefreshPanel follows the craft
 * station and, on a gamepad, takes the focus and opens the category under the cursor. The
 * sub-panel and the recipe sheet are separate panels, looked up by player id at each use, and
 * either may be absent.
 */
#include "game/ui/CraftPanel.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/content/CraftData.h"
#include "game/controls/PlayerControls.h"
#include "game/controls/PlayerControlsMouse.h"
#include "game/core/PlayerCharacterData.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterCraft.h"
#include "game/ui/CategorySlot.h"
#include "game/ui/CraftInfoPanel.h"
#include "game/ui/CraftSubPanel.h"
#include "game/ui/PlayerUI.h"
#include "game/ui/TheUI.h"
#include "game/world/CraftStation.h"

namespace tw {

TW_REGISTER_COMPONENT(CraftPanel, 0)

namespace {

// Empties the static list of raw pointers when the runtime shuts down.
const bool kResetOnShutdown = [] {
  engine::Runtime::AddShutdownHook([] { CraftPanel::panel_list.clear(); });
  return true;
}();

}  // namespace

// Panels whose player does not exist at the moment are passed over, so the result can be null even
// when panels exist.
CraftPanel* CraftPanel::Get(int player_id) {
  for (CraftPanel* panel : panel_list) {
    const PlayerCharacter* player = panel->GetPlayer();
    if (player && player->player_id == player_id) return panel;
  }
  return nullptr;
}

PlayerCharacter* CraftPanel::GetPlayer() const {
  if (const PlayerUI* ui = parent_ui.Get()) return ui->GetPlayer();
  return PlayerCharacter::GetFirst();
}

int CraftPanel::GetPlayerID() const {
  const PlayerCharacter* player = GetPlayer();
  return player ? player->player_id : 0;
}

CraftSubPanel* CraftPanel::SubPanel() const { return CraftSubPanel::Get(GetPlayerID()); }
CraftInfoPanel* CraftPanel::InfoPanel() const { return CraftInfoPanel::Get(GetPlayerID()); }

CategorySlot* CraftPanel::Category(const engine::Ref<UISlot>& slot) const {
  return dynamic_cast<CategorySlot*>(slot.Get());
}

// ---- lifecycle ----------------------------------------------------------------------------------

void CraftPanel::OnCreate() {
  UISlotPanel::OnCreate();
  panel_list.push_back(this);
  if (engine::Object* up = object().parent()) parent_ui = up->GetComponentInParent<PlayerUI>();
  // Gives the animator the starting state; after this only Show and Hide update it.
  SetAnimatorVisible();
}

void CraftPanel::OnDestroy() {
  UISlotPanel::OnDestroy();
  std::erase(panel_list, this);
}

void CraftPanel::OnStart() {
  if (PlayerControlsMouse* mouse = PlayerControlsMouse::Get()) {
    // A left click in the world drops the recipe selection but keeps the category; a right click
    // drops both.
    mouse->onClick.Add(*this, [this](glm::vec3) { CancelSubSelection(); });
    mouse->onRightClick.Add(*this, [this](glm::vec3) { CancelSelection(); });
  }
  onClickSlot.Add(*this, [this](UISlot* slot) { OnClick(slot); });
  onPressAccept.Add(*this, [this](UISlot* slot) { OnAccept(slot); });
  onPressCancel.Add(*this, [this](UISlot* slot) { OnCancel(slot); });
  RefreshCategories();
}

void CraftPanel::OnFrame() {
  UISlotPanel::OnFrame();
  const PlayerControls* controls = PlayerControls::Get(GetPlayerID());
  // On keyboard and mouse, acting or attacking drops the recipe selection. A gamepad is left out,
  // so its presses do not cancel what it is choosing.
  if (controls && !controls->IsGamePad() && (controls->press_action || controls->press_attack)) CancelSubSelection();
}

void CraftPanel::SetAnimatorVisible() {
  if (engine::Animator* anim = animator.Get()) anim->SetBool(kVisibleBool, IsVisible());
}

// ---- categories ---------------------------------------------------------------------------------

void CraftPanel::RefreshCategories() {
  for (const auto& slot : slots)
    if (slot) slot->Hide();
  PlayerCharacter* player = GetPlayer();
  const PlayerCharacterCraft* craft = player ? player->Crafting() : nullptr;
  // Without a crafting component all slots stay hidden and the sub-panel is left as it is.
  if (!craft) return;
  const PlayerCharacterData* record = player->Data();
  size_t next = 0;
  for (const GroupData* group : craft->GetCraftGroups()) {
    if (next >= slots.size()) break;
    // Groups with nothing to craft are skipped without using a slot: if the second of three groups
    // is empty, the first and third land in slots 0 and 1.
    if (CraftData::GetAllCraftableInGroup(record, group).empty()) continue;
    if (CategorySlot* category = Category(slots[next])) category->SetSlot(group);
    ++next;
  }
  // The slots may now stand for other groups, so a list opened from the old ones is closed.
  if (CraftSubPanel* sub = SubPanel()) sub->Hide();
}

CategorySlot* CraftPanel::GetSelected() const {
  // Matches on the slot's index, so -1 from CancelSelection finds none as long as indices start at
  // 0.
  for (const auto& slot : slots)
    if (slot && slot->index == selected_slot) return Category(slot);
  return nullptr;
}

void CraftPanel::RefreshPanel() {
  PlayerCharacter* player = GetPlayer();
  const PlayerCharacterCraft* craft = player ? player->Crafting() : nullptr;
  CraftStation* station = craft ? craft->GetCraftStation() : nullptr;
  // The station affects which groups are on offer, so the slots are rebuilt when it changes, not
  // at every refresh.
  if (station != current_staton.Get()) {
    current_staton = station;
    RefreshCategories();
  }

  CraftSubPanel* sub = SubPanel();
  const UISlotPanel* focus = GetFocusedPanel();
  const TheUI* ui = TheUI::Get();
  const PlayerControls* controls = PlayerControls::Get(GetPlayerID());
  // A gamepad needs a focused panel, so this one takes the focus unless it or the sub-panel has
  // it, a blocking panel is open or the player is placing a building.
  if (focus != this && focus != sub && !(ui && ui->IsBlockingPanelOpened()) && controls && controls->IsGamePad() &&
      craft && !craft->IsBuildMode()) {
    Focus();
    if (CraftInfoPanel* info = InfoPanel()) info->Hide();
  }

  if (!focused) return;
  const int active = CountActiveSlots();
  // The number of slots can shrink under the cursor: with 3 active, index 5 becomes 2. The inner
  // max gives 0 when none is active.
  selection_index = std::clamp(selection_index, 0, std::max(active - 1, 0));
  UISlot* selected = GetSelectSlot();
  // Opens the category when the cursor has moved to another slot or the sub-panel is closed.
  // Without the test OnClick would run at each refresh and close the category it had just opened.
  if (selected && (selected != prev_slot.Get() || !(sub && sub->IsVisible()))) {
    OnClick(selected);
    if (sub) sub->selection_index = 0;
    prev_slot = selected;
  }
}

// ---- slot events --------------------------------------------------------------------------------

void CraftPanel::OnClick(UISlot* slot) {
  // Done before the checks below, so closing the open category also leaves no slot marked.
  for (const auto& s : slots)
    if (s) s->UnselectSlot();
  const CategorySlot* category = dynamic_cast<CategorySlot*>(slot);
  CraftSubPanel* sub = SubPanel();
  if (!category || !sub) return;
  // Clicking the category that is already open closes it.
  if (category->GetGroup() == sub->GetCurrentCategory()) {
    sub->Hide();
    return;
  }
  selected_slot = slot->index;
  slot->SelectSlot();
  sub->ShowCategory(category->GetGroup());
}

void CraftPanel::OnAccept(UISlot*) {
  // The category is already open under the cursor, so accept only moves the focus on to its
  // recipes.
  if (CraftSubPanel* sub = SubPanel()) sub->Focus();
}

void CraftPanel::OnCancel(UISlot*) {
  Toggle();
  if (CraftSubPanel* sub = SubPanel()) sub->Hide();
  UnfocusAll();
}

void CraftPanel::CancelSelection() {
  // No slot counts as selected from here on, and the recipe selection goes with it.
  selected_slot = -1;
  for (const auto& s : slots)
    if (s) s->UnselectSlot();
  CancelSubSelection();
}

void CraftPanel::CancelSubSelection() {
  if (CraftSubPanel* sub = SubPanel()) sub->CancelSelection();
}

// ---- showing ------------------------------------------------------------------------------------

void CraftPanel::Show(bool instant) {
  UISlotPanel::Show(instant);
  CancelSelection();
  // Runs after the base call, because it copies IsVisible to the animator.
  SetAnimatorVisible();
  if (CraftSubPanel* sub = SubPanel()) sub->Hide();
  // Rebuilt at every opening, as the player may have learned recipes since the last one.
  RefreshCategories();
}

void CraftPanel::Hide(bool instant) {
  UISlotPanel::Hide(instant);
  // Clears the marks and the recipe selection, so the next opening starts with nothing chosen.
  CancelSelection();
  SetAnimatorVisible();
  if (CraftSubPanel* sub = SubPanel()) sub->Hide();
}

}  // namespace tw
