/*
 * Switches a widget between two placements by overwriting its rectangle, grid columns, panel row
 * length and pad links. Apply calls Keep first, so the landscape values are copied before anything
 * replaces them, and later turns read from that copy rather than from the live widget.
 */
#include "game/ui/PortraitRect.h"

#include "engine/core/Object.h"
#include "engine/ui/UIRect.h"
#include "game/ui/HudFit.h"
#include "game/ui/UISlotPanel.h"

namespace tw {

TW_REGISTER_COMPONENT(PortraitRect, -1000)

void PortraitRect::Keep() {
  if (kept_) return;
  const engine::UIRect* rect = GetComponent<engine::UIRect>();
  // kept_ stays false without a rectangle, so Apply changes nothing and the next call tries again.
  if (!rect) return;
  landscape_ = {rect->anchor_min, rect->anchor_max, rect->pivot, rect->anchored_position, rect->size_delta};
  if (const engine::UIGridLayout* cells = grid.Get()) landscape_.columns = cells->columns;
  if (const UISlotPanel* panel = GetComponent<UISlotPanel>()) {
    landscape_.slots_per_row = panel->slots_per_row;
    for (const engine::Ref<UISlot>& ref : panel->slots) {
      const UISlot* slot = ref.Get();
      // An empty slot still gets an entry, which keeps the indexes equal to those of panel->slots
      // for TurnLinks.
      landscape_links_.push_back(slot ? Links{slot->top, slot->down, slot->left, slot->right} : Links{});
    }
  }
  kept_ = true;
}

void PortraitRect::Apply(bool portrait) {
  Keep();
  engine::UIRect* rect = GetComponent<engine::UIRect>();
  if (!kept_ || !rect) return;
  portrait_ = portrait;
  // The column count serves twice, as grid columns and as slots per row: with 8, fifteen cells
  // stand as 8 and 7.
  const Place upright{anchor_min, anchor_max, pivot, anchored_position, size_delta, columns, columns};
  const Place& p = portrait ? upright : landscape_;
  rect->anchor_min = p.anchor_min;
  rect->anchor_max = p.anchor_max;
  rect->pivot = p.pivot;
  rect->anchored_position = p.anchored_position;
  rect->size_delta = p.size_delta;
  // A count of 0 leaves the grid, the row length and the links untouched; only the rectangle
  // moves.
  if (p.columns <= 0) return;
  if (engine::UIGridLayout* cells = grid.Get()) cells->columns = p.columns;
  if (UISlotPanel* panel = GetComponent<UISlotPanel>()) panel->slots_per_row = p.slots_per_row;
  TurnLinks(portrait);
}

void PortraitRect::TurnLinks(bool portrait) {
  UISlotPanel* panel = GetComponent<UISlotPanel>();
  if (!panel || landscape_.columns != 1 || columns <= 1) return;
  for (size_t i = 0; i < panel->slots.size() && i < landscape_links_.size(); ++i) {
    UISlot* slot = panel->slots[i].Get();
    if (!slot) continue;
    const Links& l = landscape_links_[i];
    if (portrait) {
      // A cell with A above and B below gets A on its left and B on its right.
      slot->left = l.top;
      slot->right = l.down;
      slot->top = slot->down = {};
    } else {
      slot->top = l.top;
      slot->down = l.down;
      slot->left = l.left;
      slot->right = l.right;
    }
  }
}

void PortraitRect::OnCreate() {
  // Without a HudFit above it the widget takes its landscape place.
  const HudFit* layer = object().GetComponentInParent<HudFit>();
  Apply(layer && layer->IsPortrait());
}

}  // namespace tw
