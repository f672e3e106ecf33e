/*
 * Fills the widgets of one cell from values its callers pass in and repaints the highlight each
 * frame. SetSlot and SetSlotCustom rewrite the whole cell and hide the durability text and the
 * filter, so SetDurability and SetFilter have to come after them, as in ItemSlotPanel::ShowStack.
 * Selection is just a flag here: the title follows it at once when these methods set it, the
 * highlight on the next frame. Questions about the inventory go to the parent panel, since the
 * cell keeps no inventory key.
 */
#include "game/ui/ItemSlot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/content/ConstructionData.h"
#include "game/content/ItemData.h"
#include "game/ui/ItemSlotPanel.h"
#include "game/ui/TheUI.h"

namespace tw {

TW_REGISTER_COMPONENT(ItemSlot, 0)

namespace {

// Accepts an unset reference, so optional widgets need no check at the call.
template <class W>
void SetShown(const engine::Ref<W>& widget, bool shown) {
  if (widget) widget->object().SetActive(shown);
}

}  // namespace

// ---- display ----------------------------------------------------------------------------------

void ItemSlot::SetSlot(const CraftData* item_data, int item_quantity, bool is_selected) {
  // An empty cell stays active and shows its placeholder. Clearing item and quantity also means
  // that the same stack put back later counts as a change and plays the gain.
  if (!item_data) {
    item = nullptr;
    quantity = 0;
    durability = 0.0f;
    selected = false;
    ShowIcon(nullptr);
    ShowQuantity(0);
    SetShown(title, false);
    SetShown(dura, false);
    SetShown(filter, false);
    SetShown(default_icon, true);
    object().SetActive(true);
    return;
  }
  // Must be worked out before the fields below are overwritten. Any difference counts, so a stack
  // going from 5 to 4 animates too, while a refresh with equal values does not.
  const bool changed = item_data != item || item_quantity != quantity;
  item = item_data;
  quantity = item_quantity;
  durability = 0.0f;
  selected = is_selected;
  ShowIcon(item_data->icon.ptr);
  ShowQuantity(item_quantity);
  if (title) title->SetText(item_data->title);
  ShowTitle();
  SetShown(default_icon, false);
  SetShown(dura, false);
  SetShown(filter, false);
  if (changed) AnimateGain();
  object().SetActive(true);
}

void ItemSlot::SetSlotCustom(std::shared_ptr<engine::Texture> sicon, const std::string& stitle, int item_quantity,
                             bool is_selected) {
  // Without an item, GetItem and GetConstruction return null for a custom cell.
  item = nullptr;
  quantity = item_quantity;
  durability = 0.0f;
  selected = is_selected;
  ShowIcon(std::move(sicon));
  ShowQuantity(item_quantity);
  if (title) title->SetText(stitle);
  ShowTitle();
  SetShown(dura, false);
  SetShown(filter, false);
  SetShown(default_icon, false);
  object().SetActive(true);
}

void ItemSlot::ShowIcon(std::shared_ptr<engine::Texture> texture) {
  if (!icon) return;
  // Read before the move below, which leaves the pointer empty.
  const bool shown = texture != nullptr;
  icon->SetSprite(std::move(texture));
  icon->object().SetActive(shown);
}

void ItemSlot::ShowQuantity(int item_quantity) {
  if (!value) return;
  value->SetText(item_quantity > 1 ? std::to_string(item_quantity) : "");
  value->object().SetActive(item_quantity > 1);
}

void ItemSlot::SetDurability(int percent, bool show_value) {
  // Stored even without a text widget, so GetDurability still answers.
  durability = static_cast<float>(percent);
  if (!dura) return;
  dura->SetText(std::to_string(percent) + "%");
  dura->object().SetActive(show_value);
}

void ItemSlot::SetFilter(int filter_level) {
  if (!filter) return;
  // Level 0 hides the tint, 1 is yellow, 2 and above red. Without a TheUI the image keeps its
  // present colour.
  filter->object().SetActive(filter_level > 0);
  const TheUI* ui = TheUI::Get();
  if (filter_level > 0 && ui) filter->color = filter_level >= 2 ? ui->filter_red : ui->filter_yellow;
}

void ItemSlot::ShowTitle() { SetShown(title, selected); }

void ItemSlot::Select() {
  selected = true;
  ShowTitle();
}

void ItemSlot::Unselect() {
  selected = false;
  ShowTitle();
}

void ItemSlot::AnimateGain() { gain_pop_.Start(animator.Get()); }

// ---- queries ----------------------------------------------------------------------------------

const ItemData* ItemSlot::GetItem() const { return item ? item->GetItem() : nullptr; }

const ConstructionData* ItemSlot::GetConstruction() const { return item ? item->GetConstruction() : nullptr; }

std::string ItemSlot::GetInventoryUID() const {
  const auto* panel = dynamic_cast<const ItemSlotPanel*>(GetParent());
  return panel ? panel->GetInventoryUID() : std::string();
}

InventoryData* ItemSlot::GetInventory() const {
  const auto* panel = dynamic_cast<const ItemSlotPanel*>(GetParent());
  return panel ? panel->GetInventory() : nullptr;
}

// ---- frames -----------------------------------------------------------------------------------

void ItemSlot::OnStart() {
  UISlot::OnStart();
  animator = GetComponent<engine::Animator>();
  // The designer's alpha is saved once, before UpdateHighlight starts to overwrite it.
  if (highlight) highlight_opacity = highlight->color.a;
}

void ItemSlot::OnFrame() {
  UISlot::OnFrame();
  UpdateHighlight();
  gain_pop_.Update(icon.Get(), engine::DeltaTime());
}

void ItemSlot::UpdateHighlight() {
  if (!highlight) return;
  highlight->object().SetActive(selected || key_hover);
  // Scaled from the saved alpha, never from the current one, which would fade further each frame.
  // With a saved 0.5, a selected cell gets 0.5 and one only under the cursor 0.4.
  highlight->color.a = selected ? highlight_opacity : kCursorOpacity * highlight_opacity;
}

}  // namespace tw
