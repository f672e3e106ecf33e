/*
 * Fills a sheet with one recipe's result, text and costs, and starts the craft on a click.
 * ShowData stores the recipe in data, which the timed refresh and the craft button both read, and
 * Hide clears it. Each refresh hides the cost lines and hands them out again from the top, asking
 * the player's crafting component whether each cost is met.
 */
#include "game/ui/CraftInfoPanel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/content/CraftData.h"
#include "game/content/ItemData.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterCraft.h"
#include "game/ui/ItemSlot.h"
#include "game/ui/PlayerUI.h"

namespace tw {

TW_REGISTER_COMPONENT(CraftInfoPanel, 0)

namespace {

const bool kResetOnShutdown = [] {
  engine::Runtime::AddShutdownHook([] { CraftInfoPanel::panel_list.clear(); });
  return true;
}();

// Picks the filter for a cost line: 0 when the player has what it asks for, 2 when not.
int Filter(bool paid) { return paid ? CraftInfoPanel::kFilterPaid : CraftInfoPanel::kFilterMissing; }

}  // namespace

CraftInfoPanel* CraftInfoPanel::Get(int player_id) {
  for (CraftInfoPanel* panel : panel_list) {
    const PlayerCharacter* player = panel->GetPlayer();
    if (player && player->player_id == player_id) return panel;
  }
  return nullptr;
}

PlayerCharacter* CraftInfoPanel::GetPlayer() const {
  if (const PlayerUI* ui = parent_ui.Get()) return ui->GetPlayer();
  return PlayerCharacter::GetFirst();
}

int CraftInfoPanel::GetPlayerID() const {
  const PlayerCharacter* player = GetPlayer();
  return player ? player->player_id : 0;
}

// ---- lifecycle ----------------------------------------------------------------------------------

void CraftInfoPanel::OnCreate() {
  UIPanel::OnCreate();
  panel_list.push_back(this);
  // The search starts at the parent object, so the sheet is expected below a HUD. Without one
  // GetPlayer falls back to the first player.
  if (engine::Object* up = object().parent()) parent_ui = up->GetComponentInParent<PlayerUI>();
  if (!parent_ui) spdlog::error("{}{}", kMissingPlayerUI, object().name);
}

void CraftInfoPanel::OnStart() {
  if (engine::UIButton* button = craft_btn.Get()) button->onClick.Add(*this, [this] { OnClickCraft(); });
}

void CraftInfoPanel::OnDestroy() {
  UIPanel::OnDestroy();
  std::erase(panel_list, this);
}

void CraftInfoPanel::OnFrame() {
  UIPanel::OnFrame();
  update_timer += engine::DeltaTime();
  // The timer runs while the sheet is hidden too, so the first refresh after showing may come
  // sooner than half a second.
  if (update_timer > kRefreshInterval) {
    update_timer = 0.0f;
    if (data && IsVisible()) RefreshPanel();
  }
}

// ---- the sheet ----------------------------------------------------------------------------------

void CraftInfoPanel::ShowData(const CraftData* item) {
  // Must be set before the refresh, which does nothing without a recipe.
  data = item;
  RefreshPanel();
  if (ItemSlot* result = slot.Get()) result->AnimateGain();
  Show(false);
}

void CraftInfoPanel::RefreshPanel() {
  const CraftData* shown = data;
  if (!shown) return;
  if (ItemSlot* result = slot.Get()) result->SetSlot(shown, shown->craft_quantity, true);
  if (engine::UIText* text = title.Get()) text->SetText(shown->title);
  if (engine::UIText* text = desc.Get()) text->SetText(shown->desc);

  // Lines left over from a recipe with more costs would stay on show otherwise.
  for (const auto& line : craft_slots)
    if (line) line->Hide();
  PlayerCharacter* player = GetPlayer();
  const PlayerCharacterCraft* craft = player ? player->Crafting() : nullptr;
  const CraftCostData cost = shown->GetCraftCost();
  size_t next = 0;
  // The next free line, or null once they are all taken.
  auto line = [&]() -> ItemSlot* {
    // Steps over empty references. Two ingredients, one filler and a station take the first four
    // usable lines in that order; costs beyond the last line are not shown, though CanCraft still
    // decides the button.
    while (next < craft_slots.size()) {
      if (ItemSlot* s = craft_slots[next++].Get()) return s;
    }
    return nullptr;
  };
  for (const auto& [item, quantity] : cost.craft_items)
    if (ItemSlot* s = line()) {
      s->SetSlot(item, quantity, true);
      // Without a crafting component every cost counts as missing.
      s->SetFilter(Filter(craft && craft->HasCraftItem(item, quantity)));
    }
  for (const auto& [group, quantity] : cost.craft_fillers)
    if (ItemSlot* s = line(); s && group) {
      s->SetSlotCustom(group->icon.ptr, group->title, quantity, true);
      s->SetFilter(Filter(craft && craft->HasCraftFiller(shown, group, quantity)));
    }
  for (const auto& [required, quantity] : cost.craft_requirements)
    if (ItemSlot* s = line()) {
      s->SetSlot(required, quantity, true);
      s->SetFilter(Filter(craft && craft->HasCraftRequirement(required, quantity)));
    }
  if (cost.craft_near)
    if (ItemSlot* s = line()) {
      // A station is either near or not, so its quantity is a fixed 1.
      s->SetSlotCustom(cost.craft_near->icon.ptr, cost.craft_near->title, 1, true);
      s->SetFilter(Filter(craft && craft->IsNearCraftGroup(cost.craft_near)));
    }

  if (engine::UIButton* button = craft_btn.Get()) button->interactable = craft && craft->CanCraft(shown, false);
}

void CraftInfoPanel::OnClickCraft() {
  PlayerCharacter* player = GetPlayer();
  PlayerCharacterCraft* craft = player ? player->Crafting() : nullptr;
  // Asked again at the click, since the button's state can be up to a refresh interval old and the
  // inventory may have changed.
  if (!craft || !data || !craft->CanCraft(data, false)) return;
  // Must come before Hide, which clears data.
  craft->StartCraftingOrBuilding(data);
  if (engine::UIButton* button = craft_btn.Get()) button->interactable = false;
  Hide();
}

void CraftInfoPanel::Hide(bool instant) {
  UIPanel::Hide(instant);
  // Stops the timed refresh, and a later click finds no recipe to craft.
  data = nullptr;
}

}  // namespace tw
