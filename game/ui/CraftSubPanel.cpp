/*
 * Lists the recipes of one group in a column of cells and turns clicks, accepts and cancels on
 * them into showing, crafting or closing a recipe sheet. ShowCategory sets the group, Show makes
 * the panel visible, and RefreshCraftPanel then fills the cells from that group, so the three
 * steps depend on their order. Slot events subscribed in OnStart drive the sheet, and RefreshPanel
 * feeds the focused selection into the same click path. The panel of a player is found through a
 * static list that panels join on creation and leave on destruction.
 */
#include "game/ui/CraftSubPanel.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/content/CraftData.h"
#include "game/core/PlayerCharacterData.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterCraft.h"
#include "game/ui/CraftInfoPanel.h"
#include "game/ui/CraftPanel.h"
#include "game/ui/ItemSlot.h"
#include "game/ui/PlayerUI.h"

namespace tw {

TW_REGISTER_COMPONENT(CraftSubPanel, 0)

namespace {

// The list is static and outlives the runtime, so it is emptied at shutdown. The returned value
// only gives the initializer something to store, so that the hook is registered at program start.
const bool kResetOnShutdown = [] {
  engine::Runtime::AddShutdownHook([] { CraftSubPanel::panel_list.clear(); });
  return true;
}();

// No player, or a player without a crafting component, counts as not building.
bool InBuildMode(const PlayerCharacter* player) {
  const PlayerCharacterCraft* craft = player ? player->Crafting() : nullptr;
  return craft && craft->IsBuildMode();
}

}  // namespace

CraftSubPanel* CraftSubPanel::Get(int player_id) {
  for (CraftSubPanel* panel : panel_list) {
    const PlayerCharacter* player = panel->GetPlayer();
    if (player && player->player_id == player_id) return panel;
  }
  return nullptr;
}

// A panel under a PlayerUI answers with that UI's player even when it is null; the first player is
// used only when there is no such parent.
PlayerCharacter* CraftSubPanel::GetPlayer() const {
  if (const PlayerUI* ui = parent_ui.Get()) return ui->GetPlayer();
  return PlayerCharacter::GetFirst();
}

int CraftSubPanel::GetPlayerID() const {
  const PlayerCharacter* player = GetPlayer();
  return player ? player->player_id : 0;
}

CraftInfoPanel* CraftSubPanel::InfoPanel() const { return CraftInfoPanel::Get(GetPlayerID()); }

// Sorts by craft_sort_order, then by title; the stable sort keeps full ties in the order the
// content gave them. For example (2, Axe), (1, Rope), (1, Bed) become Bed, Rope, Axe.
std::vector<const CraftData*> CraftSubPanel::SortedRecipes(const PlayerCharacter* player, const GroupData* group) {
  std::vector<const CraftData*> recipes = CraftData::GetAllCraftableInGroup(player ? player->Data() : nullptr, group);
  std::stable_sort(recipes.begin(), recipes.end(), [](const CraftData* a, const CraftData* b) {
    if (a->craft_sort_order != b->craft_sort_order) return a->craft_sort_order < b->craft_sort_order;
    return a->title < b->title;
  });
  return recipes;
}

// ---- lifecycle ----------------------------------------------------------------------------------

void CraftSubPanel::OnCreate() {
  UISlotPanel::OnCreate();
  panel_list.push_back(this);
  // The search starts at the parent object, so a root panel has no parent UI.
  if (engine::Object* up = object().parent()) parent_ui = up->GetComponentInParent<PlayerUI>();
}

// Get dereferences every entry of the list, so a destroyed panel must not stay in it.
void CraftSubPanel::OnDestroy() {
  UISlotPanel::OnDestroy();
  std::erase(panel_list, this);
}

void CraftSubPanel::OnStart() {
  onClickSlot.Add(*this, [this](UISlot* slot) { OnClick(slot); });
  onPressAccept.Add(*this, [this](UISlot* slot) { OnAccept(slot); });
  onPressCancel.Add(*this, [this](UISlot* slot) { OnCancel(slot); });
}

// ---- showing ------------------------------------------------------------------------------------

void CraftSubPanel::ShowCategory(const GroupData* group) {
  // Hiding comes first because Hide clears current_category and closes the old recipe's sheet;
  // setting the group before it would lose the group.
  Hide(true);
  current_category = group;
  if (engine::UIText* text = title.Get()) text->SetText(group ? group->title : std::string());
  Show(false);
}

void CraftSubPanel::Show(bool instant) {
  UISlotPanel::Show(instant);
  ShowAnim(true);
  // Comes after ShowAnim, since the refresh stops early while the panel is not visible.
  RefreshCraftPanel();
}

void CraftSubPanel::Hide(bool instant) {
  UISlotPanel::Hide(instant);
  current_category = nullptr;
  if (CraftInfoPanel* info = InfoPanel()) info->Hide();
  ShowAnim(false);
  if (engine::Animator* anim = animator.Get(); instant && anim) anim->Rebind();
}

void CraftSubPanel::ShowAnim(bool shown) {
  SetVisible(shown);
  if (engine::Animator* anim = animator.Get()) anim->SetBool(kVisibleBool, shown);
}

void CraftSubPanel::RefreshCraftPanel() {
  // All cells are hidden first so that nothing is left of a longer list: after 8 recipes, a group
  // of 3 fills cells 0 to 2 and the rest stay hidden.
  for (const auto& slot : slots)
    if (slot) slot->Hide();
  const PlayerCharacter* player = GetPlayer();
  if (!current_category || !IsVisible() || !player) return;
  const std::vector<const CraftData*> recipes = SortedRecipes(player, current_category);
  // Recipes beyond the number of cells are not listed.
  for (size_t i = 0; i < recipes.size() && i < slots.size(); ++i) {
    auto* cell = dynamic_cast<ItemSlot*>(slots[i].Get());
    if (!cell) continue;
    cell->SetSlot(recipes[i], 1, false);
    cell->AnimateGain();
  }
}

void CraftSubPanel::RefreshPanel() {
  if (!focused) return;
  const int active = CountActiveSlots();
  // With 3 active cells an index of 5 becomes 2. With none, the inner max keeps the upper bound at
  // 0, as clamp needs a range that is not reversed.
  selection_index = std::clamp(selection_index, 0, std::max(active - 1, 0));
  const PlayerCharacter* player = GetPlayer();
  const CraftInfoPanel* info = InfoPanel();
  UISlot* selected = GetSelectSlot();
  // OnClick toggles, so it is called only when the selection moved or no sheet is visible; calling
  // it on every refresh would close the sheet it had just opened. Build mode keeps the sheet from
  // opening again during placement.
  if (player && !InBuildMode(player) && selected && (selected != prev_slot.Get() || !(info && info->IsVisible()))) {
    OnClick(selected);
    prev_slot = selected;
  }
}

// ---- slot events --------------------------------------------------------------------------------

void CraftSubPanel::OnClick(UISlot* slot) {
  // Runs before the checks below, so a second click on the open recipe also leaves no cell
  // selected.
  for (const auto& s : slots)
    if (s) s->UnselectSlot();
  CraftInfoPanel* info = InfoPanel();
  const auto* cell = dynamic_cast<ItemSlot*>(slot);
  if (!info || !cell) return;
  if (cell->GetCraftable() == info->GetData()) {
    info->Hide();
    return;
  }
  if (PlayerUI* hud = PlayerUI::Get(GetPlayerID())) hud->CancelSelection();
  slot->SelectSlot();
  info->ShowData(cell->GetCraftable());
}

// The pressed slot is ignored: what gets crafted is the recipe on the sheet, which RefreshPanel
// keeps in step with the selection.
void CraftSubPanel::OnAccept(UISlot*) {
  if (CraftInfoPanel* info = InfoPanel()) info->OnClickCraft();
  // Placing is the gamepad's now: it moves the preview and builds.
  if (InBuildMode(GetPlayer())) UnfocusAll();
}

// Steps back one column: the recipe is dropped and focus returns to the categories, while the
// current category stays open.
void CraftSubPanel::OnCancel(UISlot*) {
  CancelSelection();
  if (CraftInfoPanel* info = InfoPanel()) info->Hide();
  if (CraftPanel* panel = CraftPanel::Get(GetPlayerID())) panel->Focus();
}

void CraftSubPanel::CancelSelection() {
  for (const auto& s : slots)
    if (s) s->UnselectSlot();
  if (CraftInfoPanel* info = InfoPanel()) info->Hide();
}

}  // namespace tw
