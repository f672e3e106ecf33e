/*
 * Fills one shop cell from the item, price and amount it is given, then keeps its look current
 * frame by frame. SetSlot stores the values and switches the widgets, while OnFrame redraws the
 * highlight and title from the selection flags, so a selection change needs no new SetSlot call.
 * Both go through SetShown, which tolerates missing widgets.
 */
#include "game/ui/ShopSlot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/content/ItemData.h"

namespace tw {

TW_REGISTER_COMPONENT(ShopSlot, 0)

namespace {

template <class W>
void SetShown(const engine::Ref<W>& widget, bool shown) {
  if (widget && widget->object().IsActiveSelf() != shown) widget->object().SetActive(shown);
}

}  // namespace

const CraftData* ShopSlot::GetCraftable() const { return item; }

// Clearing the cell also resets shown_, so the same item put back later counts as new and plays
// the gain again.
void ShopSlot::SetSlot(const ItemData* item_data, int item_cost, int item_quantity, bool sell) {
  if (!item_data) {
    item = nullptr;
    price = 0;
    amount = 0;
    selected = false;
    SetShown(quantity, false);
    SetShown(cost, false);
    SetShown(icon, false);
    SetShown(highlight, false);
    SetShown(title, false);
  } else {
    item = item_data;
    price = item_cost;
    amount = item_quantity;
    is_sell = sell;
    if (icon) icon->SetSprite(item_data->icon.ptr);
    SetShown(icon, item_data->icon.ptr != nullptr);
    if (quantity) quantity->SetText(std::to_string(item_quantity));
    SetShown(quantity, item_quantity > 1);
    if (cost) cost->SetText(std::to_string(item_cost));
    SetShown(cost, true);
    if (title) title->SetText(item_data->title);
    SetShown(title, selected);
    // Compared before shown_ is updated below; a mere change of price or amount does not animate.
    if (item_data != shown_) AnimateGain();
  }
  shown_ = item;
  if (!object().IsActiveSelf()) object().SetActive(true);
}

void ShopSlot::AnimateGain() { gain_pop_.Start(animator.Get()); }

void ShopSlot::OnStart() {
  UISlot::OnStart();
  animator = GetComponent<engine::Animator>();
  // Read before OnFrame starts overwriting the alpha. A designed alpha of 0.5 stays 0.5 when
  // selected and becomes 0.4 under the cursor.
  if (highlight) highlight_opacity_ = highlight->color.a;
  SetShown(highlight, false);
  SetShown(title, false);
}

void ShopSlot::OnFrame() {
  UISlot::OnFrame();
  SetShown(highlight, selected || key_hover);
  if (highlight) highlight->color.a = selected ? highlight_opacity_ : kCursorOpacity * highlight_opacity_;
  SetShown(title, selected && item);
  gain_pop_.Update(icon.Get(), engine::DeltaTime());
}

}  // namespace tw
