/*
 * Keeps a slot panel bound to a player and an inventory key, and paints its cells from the
 * inventory record. RefreshPanel looks the record up, hands each stack to ShowStack and then drops
 * a selection whose cell has become empty. Panels enter the shared slot_panels list on creation
 * and leave it on destruction; the lookups and the selection search across panels walk that list
 * in creation order. Selection is held as cell indexes, with -1 for none, so it stays valid as
 * stacks come and go.
 */
#include "game/ui/ItemSlotPanel.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/content/ItemData.h"
#include "game/controls/PlayerControlsMouse.h"
#include "game/inventory/InventoryData.h"
#include "game/player/PlayerCharacter.h"
#include "game/ui/ActionSelectorUI.h"
#include "game/ui/EquipSlotUI.h"
#include "game/ui/PlayerUI.h"

namespace tw {

TW_REGISTER_COMPONENT(ItemSlotPanel, 0)

namespace {

// The constant exists so that its initialiser runs at program start and registers the hook, which
// empties the static list at engine shutdown.
const bool kResetOnShutdown = [] {
  engine::Runtime::AddShutdownHook([] { ItemSlotPanel::slot_panels.clear(); });
  return true;
}();

constexpr float kMinFullDurability = 0.1f;
constexpr int kShowDurabilityBelow = 99;  // percent: worn items only
constexpr int kShowSpoilageBelow = 50;
constexpr int kYellowFilterBelow = 40;
constexpr int kRedFilterBelow = 20;

}  // namespace

// ---- life ---------------------------------------------------------------------------------------

void ItemSlotPanel::OnCreate() {
  UISlotPanel::OnCreate();
  slot_panels.push_back(this);
  for (const auto& slot : slots)
    if (slot) slot->Hide();
}

void ItemSlotPanel::OnStart() {
  // Accept shares the handler of a click and use that of a right click, so gamepad and mouse
  // behave alike.
  onClickSlot.Add(*this, [this](UISlot* s) { OnClick(s); });
  onPressAccept.Add(*this, [this](UISlot* s) { OnClick(s); });
  onRightClickSlot.Add(*this, [this](UISlot* s) { OnClickRight(s); });
  onPressUse.Add(*this, [this](UISlot* s) { OnClickRight(s); });
  onPressCancel.Add(*this, [this](UISlot* s) { OnCancel(s); });
  if (PlayerControlsMouse* mouse = PlayerControlsMouse::Get())
    mouse->onRightClick.Add(*this, [this](glm::vec3) { CancelSelection(); });
  InitPanel();
}

void ItemSlotPanel::OnFrame() {
  UISlotPanel::OnFrame();
  // Tried again each frame because the player may not exist yet at start; once one is bound,
  // InitPanel returns immediately.
  InitPanel();
}

void ItemSlotPanel::OnDestroy() {
  UISlotPanel::OnDestroy();
  std::erase(slot_panels, this);
}

PlayerUI* ItemSlotPanel::FindParentUI() const { return object().GetComponentInParent<PlayerUI>(); }

void ItemSlotPanel::InitPanel() {
  if (current_player) return;
  // A panel under a HUD takes that HUD's player and does not fall back to the first one. If the
  // result is null, current_player stays unset and the next frame tries again.
  if (PlayerUI* ui = FindParentUI()) SetPlayer(ui->GetPlayer());
  else SetPlayer(PlayerCharacter::GetFirst());
}

// ---- binding ------------------------------------------------------------------------------------

void ItemSlotPanel::SetInventory(InventoryType type, const std::string& uid, int size) {
  inventory_type = type;
  inventory_uid = uid;
  inventory_size = size;
}

void ItemSlotPanel::SetPlayer(PlayerCharacter* player) { current_player = player; }

InventoryData* ItemSlotPanel::GetInventory() const {
  if (!IsInventorySet()) return nullptr;
  return InventoryData::Get(inventory_type, inventory_uid);
}

// 0 also stands for "no player", so callers that must tell the two apart check IsPlayerSet first,
// as FirstOfPlayer does.
int ItemSlotPanel::GetPlayerID() const { return current_player ? current_player->player_id : 0; }

// ---- refresh ------------------------------------------------------------------------------------

void ItemSlotPanel::RefreshPanel() {
  InventoryData* inventory = GetInventory();
  if (!inventory) return;
  for (size_t i = 0; i < slots.size(); ++i) {
    auto* slot = dynamic_cast<ItemSlot*>(slots[i].Get());
    if (!slot) continue;
    const int position = static_cast<int>(i);
    const InventoryItemData* stack = inventory->GetItem(position);
    // An item is shown even past inventory_size, so it can't become unreachable. With a size of
    // 10, position 12 appears while it holds an item and is hidden once empty; position 4 appears
    // either way.
    if ((stack && stack->GetItem()) || position < inventory_size) ShowStack(*slot, stack);
    else slot->Hide();
  }
  // Runs after the loop, because only then do the cells hold their new items. It clears the
  // selection when the selected stack was used up or moved away.
  ItemSlot* selected = GetSelectedSlot();
  if (selected && !selected->GetCraftable()) CancelSelection();
}

void ItemSlotPanel::ShowStack(ItemSlot& slot, const InventoryItemData* stack) {
  const ItemData* idata = stack ? stack->GetItem() : nullptr;
  if (!idata) {
    slot.SetSlot(nullptr, 0, false);
    return;
  }
  // The cell whose action menu is open is drawn as selected too.
  const bool is_selected = slot.index == selected_slot || slot.index == selected_right_slot;
  slot.SetSlot(idata, stack->quantity, is_selected);
  // These two follow SetSlot, which hides both the durability text and the filter.
  slot.SetDurability(idata->GetDurabilityPercent(stack->durability), ShouldShowDurability(idata, stack->durability));
  slot.SetFilter(GetFilterLevel(idata, stack->durability));
}

void ItemSlotPanel::RunAutoActionsOfShownItems() {
  for (const auto& s : slots) {
    auto* slot = dynamic_cast<ItemSlot*>(s.Get());
    if (const ItemData* idata = slot ? slot->GetItem() : nullptr) idata->RunAutoActions(GetPlayer(), slot);
  }
}

bool ItemSlotPanel::ShouldShowDurability(const ItemData* idata, float durability) {
  // A maximum durability below 0.1 counts as none, here and in GetFilterLevel.
  if (!idata || idata->durability_type == DurabilityType::None || idata->durability < kMinFullDurability) return false;
  const int percent = idata->GetDurabilityPercent(durability);
  // Items that wear show their percentage from 99 down, so an unused one at 100 shows none.
  // Spoiling items show it later: 70 stays hidden, 50 is shown.
  return percent <= kShowDurabilityBelow &&
         (idata->durability_type != DurabilityType::Spoilage || percent <= kShowSpoilageBelow);
}

int ItemSlotPanel::GetFilterLevel(const ItemData* idata, float durability) {
  if (!idata || idata->durability_type != DurabilityType::Spoilage || idata->durability < kMinFullDurability) return 0;
  const int percent = idata->GetDurabilityPercent(durability);
  // For example, 41 percent gives level 0, 40 gives 1, 21 still gives 1 and 20 gives 2.
  if (percent > kYellowFilterBelow) return 0;
  return percent <= kRedFilterBelow ? 2 : 1;
}

// ---- selection ----------------------------------------------------------------------------------

void ItemSlotPanel::CancelSelection() {
  selected_slot = -1;
  selected_right_slot = -1;
}

void ItemSlotPanel::CancelPlayerSelection() {
  // The panel clears its own indexes first, so this part works even without a player or HUD; the
  // HUD then drops its selection as well.
  CancelSelection();
  if (PlayerCharacter* player = GetPlayer())
    if (PlayerUI* ui = PlayerUI::Get(player->player_id)) ui->CancelSelection();
}

void ItemSlotPanel::CancelSelectionAll() {
  for (ItemSlotPanel* panel : slot_panels) panel->CancelSelection();
}

void ItemSlotPanel::ShowItemActionSelector(ItemSlot& slot) {
  const auto* panel = dynamic_cast<const ItemSlotPanel*>(slot.GetParent());
  // The player comes from the cell's own panel, as this is a static method. With no player there,
  // or no menu for that player, the first registered menu is used.
  ActionSelectorUI* menu = panel && panel->IsPlayerSet() ? ActionSelectorUI::Get(panel->GetPlayerID()) : nullptr;
  if (!menu && !ActionSelectorUI::GetAll().empty()) menu = ActionSelectorUI::GetAll().front();
  if (menu) menu->Show(&slot);
}

void ItemSlotPanel::HideItemActionSelector() {
  if (ActionSelectorUI* menu = ActionSelectorUI::Get(GetPlayerID())) menu->Hide();
}

ItemSlot* ItemSlotPanel::GetSlotByIndex(int slot_index) const { return dynamic_cast<ItemSlot*>(GetSlot(slot_index)); }

glm::vec3 ItemSlotPanel::GetSlotWorldPosition(int slot) const {
  const ItemSlot* s = GetSlotByIndex(slot);
  const engine::UIRect* rect = s ? s->GetRect() : nullptr;
  // Zero is also a valid screen position, so a caller can't tell a missing cell from one centred
  // at the corner.
  if (!rect) return glm::vec3(0.0f);
  const glm::vec2 centre = rect->GetScreenRect().Center();
  return {centre.x, centre.y, 0.0f};
}

// ---- registry -----------------------------------------------------------------------------------

ItemSlotPanel* ItemSlotPanel::Get(InventoryType type) {
  // When several panels share a type, the one created first wins.
  for (ItemSlotPanel* panel : slot_panels)
    if (panel->inventory_type == type) return panel;
  return nullptr;
}

ItemSlotPanel* ItemSlotPanel::Get(const std::string& uid) {
  for (ItemSlotPanel* panel : slot_panels)
    if (panel->inventory_uid == uid) return panel;
  return nullptr;
}

ItemSlot* ItemSlotPanel::GetSelectedSlotInAllPanels() {
  for (ItemSlotPanel* panel : slot_panels)
    if (ItemSlot* slot = panel->GetSelectedSlot()) return slot;
  return nullptr;
}

}  // namespace tw
