/*
 * Checks the ingredients in the pot's cells against its recipes, takes the payment and holds the
 * result until the player collects it. Pointer clicks and the gamepad's select end in the same two
 * handlers, OnClickMix and OnClickResult. `crafed_item` ties them together: while it is set no new
 * mix starts, and taking the result clears it. Counting and removing both walk the cells shown by
 * the panel, so a recipe is checked against the same stacks it is paid from.
 */
#include "game/ui/MixingPanel.h"

#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/Runtime.h"
#include "game/content/CraftCostData.h"
#include "game/content/CraftData.h"
#include "game/content/ItemData.h"
#include "game/controls/PlayerControls.h"
#include "game/inventory/InventoryData.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterInventory.h"
#include "game/ui/CraftPanel.h"
#include "game/world/MixingPot.h"
#include "game/world/Selectable.h"

namespace tw {

TW_REGISTER_COMPONENT(MixingPanel, 0)

namespace {
// The static instance pointer is cleared at shutdown so that it does not point at a panel of an
// ended runtime.
const bool kResetOnShutdown = [] {
  engine::Runtime::AddShutdownHook([] { MixingPanel::_instance = nullptr; });
  return true;
}();
}  // namespace

// ---- life ---------------------------------------------------------------------------------------

void MixingPanel::OnCreate() {
  ItemSlotPanel::OnCreate();
  _instance = this;
  if (ItemSlot* result = result_slot.Get()) result->onClick.Add(*this, [this](UISlot* s) { OnClickResult(s); });
}

void MixingPanel::OnStart() {
  ItemSlotPanel::OnStart();
  if (engine::UIButton* button = mix_button.Get()) button->onClick.Add(*this, [this] { OnClickMix(); });
  if (UISlotPanel* out = output.Get()) {
    out->onPressAccept.Add(*this, [this](UISlot* s) { OnOutputAccept(s); });
    out->onPressCancel.Add(*this, [this](UISlot* s) { OnCancel(s); });
  }
}

void MixingPanel::OnFrame() {
  ItemSlotPanel::OnFrame();
  if (engine::Object* cursor = mix_cursor.Get()) {
    const UISlot* mix = GetMixSlot();
    // The Mix button is no item cell, so its cursor mark is driven here from the hover state of
    // the slot on the same object.
    cursor->SetActive(mix && mix->key_hover);
  }
}

UISlot* MixingPanel::GetMixSlot() const {
  const engine::UIButton* button = mix_button.Get();
  return button ? button->GetComponent<UISlot>() : nullptr;
}

// The gamepad's select: the result is taken as a click takes it; Mix mixes.
void MixingPanel::OnOutputAccept(UISlot* slot) {
  if (!slot) return;
  if (slot == result_slot.Get()) OnClickResult(slot);
  else if (slot == GetMixSlot()) OnClickMix();
}

void MixingPanel::OnDestroy() {
  ItemSlotPanel::OnDestroy();
  // Only the current instance clears the pointer; a panel created later may already have replaced
  // it.
  if (_instance == this) _instance = nullptr;
}

// ---- showing ------------------------------------------------------------------------------------

void MixingPanel::ShowMixing(PlayerCharacter* character, MixingPot* pot, const std::string& uid) {
  // The inventory and player are set before RefreshPanel, which reads both, and before GetPlayerID
  // picks the craft panel to close and the controls to ask. Focus comes last, once the panel and
  // its output are shown and linked.
  if (uid.empty()) return;
  player = character;
  mixing_pot = pot;
  SetInventory(InventoryType::Storage, uid, pot ? pot->max_items : 0);
  SetPlayer(character);
  RefreshPanel();
  if (CraftPanel* crafting = CraftPanel::Get(GetPlayerID()); crafting && crafting->IsVisible()) crafting->Hide();
  Show(false);
  if (UISlotPanel* out = output.Get()) out->Show(false);
  LinkUpFromBelow();
  if (const PlayerControls* controls = PlayerControls::Get(GetPlayerID()); controls && controls->IsGamePad()) Focus();
}

// `crafed_item` is left alone, so a result not collected is still there when the panel next opens,
// and blocks mixing until it is taken.
void MixingPanel::Hide(bool instant) {
  ItemSlotPanel::Hide(instant);
  if (UISlotPanel* out = output.Get()) out->Hide(instant);
  RestoreLinksFromBelow();
  SetInventory(InventoryType::Storage, "", 0);
  CancelSelection();
}

void MixingPanel::LinkUpFromBelow() {
  // Undone first because ShowMixing can run again without a Hide between; otherwise this panel's
  // own cells would be recorded as the old way up.
  RestoreLinksFromBelow();
  std::vector<UISlot*> own;
  for (const auto& slot : slots) own.push_back(slot.Get());
  own.push_back(GetMixSlot());
  for (UISlot* slot : own) {
    UISlot* below = slot ? slot->down.Get() : nullptr;
    // Links that stay inside the pot's panel or its output are already right; only cells of other
    // panels need a way up into this one.
    if (!below || below->GetParent() == this || below->GetParent() == output.Get()) continue;
    linked_below_.emplace_back(below, below->top);
    below->top = slot;
  }
}

void MixingPanel::RestoreLinksFromBelow() {
  for (auto& [below, old_top] : linked_below_)
    if (UISlot* cell = below.Get()) cell->top = old_top;
  linked_below_.clear();
}

void MixingPanel::ShowResult() {
  ItemSlot* result = result_slot.Get();
  if (!result) return;
  if (crafed_item) result->SetSlot(crafed_item, 1, false);
  else result->SetSlot(nullptr, 0, false);
}

void MixingPanel::RefreshPanel() {
  ItemSlotPanel::RefreshPanel();
  ShowResult();
  // CanMix depends on the cells and on the waiting result, so the button is set anew at each
  // refresh.
  if (engine::UIButton* button = mix_button.Get()) button->interactable = CanMix();
  // ShowMixing refreshes before it shows the panel; stopping here keeps a hidden panel from going
  // through Hide.
  if (!IsVisible()) return;
  const PlayerCharacter* character = player.Get();
  const MixingPot* pot = mixing_pot.Get();
  const Selectable* select = pot ? pot->GetSelectable() : nullptr;
  // The margin over the use range keeps the panel from closing on a small step back: with a use
  // range of 2 it closes beyond 2.4.
  if (character && select &&
      glm::distance(character->GetPosition(), select->GetPosition()) > kCloseRangeFactor * select->use_range)
    Hide();
}

// ---- mixing -------------------------------------------------------------------------------------

template <class Test>
int MixingPanel::CountIn(Test test) const {
  const InventoryData* pot = GetInventory();
  if (!pot) return 0;
  int count = 0;
  // The panel's slot count is the limit, so stacks at positions past the last cell do not count as
  // ingredients.
  for (size_t i = 0; i < slots.size(); ++i) {
    const InventoryItemData* stack = pot->GetItem(static_cast<int>(i));
    const ItemData* idata = stack ? stack->GetItem() : nullptr;
    if (idata && stack->quantity > 0 && test(*idata)) count += stack->quantity;
  }
  return count;
}

template <class Test>
void MixingPanel::RemoveStacks(Test test, int quantity) {
  InventoryData* pot = GetInventory();
  if (!pot) return;
  for (size_t i = 0; i < slots.size() && quantity > 0; ++i) {
    const int position = static_cast<int>(i);
    const InventoryItemData* stack = pot->GetItem(position);
    const ItemData* idata = stack ? stack->GetItem() : nullptr;
    if (!idata || stack->quantity < 1 || !test(*idata)) continue;
    // The whole stack goes, even when the recipe needs fewer.
    const int taken = stack->quantity;
    // Quantity may fall below zero, which ends the loop. A need of 3 against stacks of 2 and 4
    // takes 2, leaves 1 to find, then takes all 4 and ends at -3.
    pot->RemoveItemAt(position, taken);
    quantity -= taken;
  }
}

bool MixingPanel::HasItem(const ItemData* item, int quantity) const {
  // Items match by address, so both sides must point to the same ItemData object. A null item
  // fails even for a quantity of zero.
  return item && CountIn([item](const ItemData& d) { return &d == item; }) >= quantity;
}

bool MixingPanel::HasItemInGroup(const GroupData* group, int quantity) const {
  return group && CountIn([group](const ItemData& d) { return d.HasGroup(group); }) >= quantity;
}

void MixingPanel::RemoveItem(const ItemData* item, int quantity) {
  if (item) RemoveStacks([item](const ItemData& d) { return &d == item; }, quantity);
}

void MixingPanel::RemoveItemInGroup(const GroupData* group, int quantity) {
  if (group) RemoveStacks([group](const ItemData& d) { return d.HasGroup(group); }, quantity);
}

void MixingPanel::RemoveAll() {
  RemoveStacks([](const ItemData&) { return true; }, std::numeric_limits<int>::max());
}

bool MixingPanel::CanCraft(const CraftData* item, bool /*skip_near*/) const {
  if (!item) return false;
  const CraftCostData cost = item->GetCraftCost();
  // Items named outright also count toward the fillers of their groups: one carrot named plus
  // two fillers of its group takes three of the group.
  CountedMap<const GroupData*> named_in_group;
  for (const auto& [needed, quantity] : cost.craft_items) {
    // HasItem is false for a null item, so `needed` can be read safely on the next line.
    if (!HasItem(needed, quantity)) return false;
    for (const GroupData* group : needed->groups) named_in_group.Add(group, quantity);
  }
  // The named quantities are added because those items are in the group's count as well; without
  // them one stack could meet both demands. A cost with no items and no fillers passes with
  // anything in the pot.
  for (const auto& [group, quantity] : cost.craft_fillers)
    if (!HasItemInGroup(group, quantity + named_in_group.Get(group))) return false;
  return true;
}

// Does not check that the cost can be met, so CanCraft has to pass first. Named items are taken
// before fillers, since a filler could otherwise use up the very stack a named item needs.
void MixingPanel::PayCraftingCost(const CraftData* item) {
  if (!item) return;
  const CraftCostData cost = item->GetCraftCost();
  for (const auto& [needed, quantity] : cost.craft_items) RemoveItem(needed, quantity);
  for (const auto& [group, quantity] : cost.craft_fillers) RemoveItemInGroup(group, quantity);
}

// Asks only for some ingredient, not for a matching recipe, so Mix can be pressed with a
// combination that makes nothing.
bool MixingPanel::CanMix() const {
  if (!mixing_pot || crafed_item) return false;
  return CountIn([](const ItemData&) { return true; }) > 0;
}

void MixingPanel::OnClickMix() {
  if (CanMix()) MixItems();
}

void MixingPanel::MixItems() {
  const MixingPot* pot = mixing_pot.Get();
  if (!pot) return;
  const ItemData* made = nullptr;
  // The order of the pot's recipes is their priority: a cheap recipe listed early hides a costlier
  // one that the same ingredients would also pay for.
  for (const ItemData* recipe : pot->recipes) {
    if (!CanCraft(recipe)) continue;
    PayCraftingCost(recipe);
    made = recipe;
    break;
  }
  // Nothing the ingredients pay for: nothing is used up.
  if (!made) return;
  // Set before the refresh, so that CanMix turns false and the button is switched off while the
  // result waits. Leftovers are cleared only after a successful mix.
  crafed_item = made;
  ShowResult();
  if (pot->clear_on_mix) RemoveAll();
  RefreshPanel();
}

void MixingPanel::OnClickResult(UISlot*) {
  PlayerCharacter* character = player.Get();
  PlayerCharacterInventory* items = character ? character->Inventory() : nullptr;
  // Without a player inventory the result stays in its cell rather than being lost.
  if (!items || !crafed_item) return;
  items->GainItem(crafed_item, 1);
  crafed_item = nullptr;
  ShowResult();
}

}  // namespace tw
