/*
 * Ties a fixed array of slots to one panel. OnCreate numbers the slots and hooks their events, so
 * the array must be filled by then. OnFrame refreshes the contents on a timer. All panels share
 * slot_panels, and Focus clears the flag on every one of them before it sets its own.
 */
#include "game/ui/UISlotPanel.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace tw {

TW_REGISTER_COMPONENT(UISlotPanel, 0)

namespace {
const bool kResetOnShutdown = [] {
  engine::Runtime::AddShutdownHook([] { UISlotPanel::slot_panels.clear(); });
  return true;
}();
}  // namespace

const std::vector<UISlotPanel*>& UISlotPanel::GetAll() { return slot_panels; }

void UISlotPanel::OnCreate() {
  UIPanel::OnCreate();
  slot_panels.push_back(this);
  for (size_t i = 0; i < slots.size(); ++i) {
    UISlot* slot = slots[i].Get();
    // An empty entry still uses up its number: a slot, a gap and a slot get the indices 0 and 2.
    if (!slot) continue;
    slot->index = static_cast<int>(i);
    slot->onClick.Add(*this, [this](UISlot* s) { OnClickSlot(s); });
    // At panel level a long press and a double click are right clicks.
    slot->onClickRight.Add(*this, [this](UISlot* s) { OnClickSlotRight(s); });
    slot->onClickLong.Add(*this, [this](UISlot* s) { OnClickSlotRight(s); });
    slot->onClickDouble.Add(*this, [this](UISlot* s) { OnClickSlotRight(s); });
    slot->onPressAccept.Add(*this, [this](UISlot* s) { OnPressSlotAccept(s); });
    slot->onPressCancel.Add(*this, [this](UISlot* s) { OnPressSlotCancel(s); });
    slot->onPressUse.Add(*this, [this](UISlot* s) { OnPressSlotUse(s); });
  }
}

void UISlotPanel::OnDestroy() {
  UIPanel::OnDestroy();
  // The focus functions follow the raw pointers in this list, so a destroyed panel must leave it.
  std::erase(slot_panels, this);
}

void UISlotPanel::OnFrame() {
  UIPanel::OnFrame();
  timer += engine::DeltaTime();
  if (IsVisible() && timer > refresh_rate) {
    timer = 0.0f;
    RefreshPanel();
  }
}

void UISlotPanel::Focus() {
  UnfocusAll();
  focused = true;
  // A selection that still names a slot is kept; otherwise the cursor goes to the first slot
  // present. With no slots at all the index stays as it was.
  if (!GetSlot(selection_index)) {
    for (const auto& s : slots) {
      if (s) {
        selection_index = s->index;
        break;
      }
    }
  }
}

void UISlotPanel::UnfocusAll() {
  for (UISlotPanel* p : slot_panels) p->focused = false;
}

UISlotPanel* UISlotPanel::GetFocusedPanel() {
  for (UISlotPanel* p : slot_panels)
    if (p->focused) return p;
  return nullptr;
}

UISlot* UISlotPanel::GetSlot(int index) const {
  for (const auto& s : slots)
    if (s && s->index == index) return s.Get();
  return nullptr;
}

void UISlotPanel::PressSlot(int index) {
  // Raises the panel's event directly; the slot's own onPressAccept does not fire.
  if (UISlot* slot = GetSlot(index)) onPressAccept.Invoke(slot);
}

int UISlotPanel::CountActiveSlots() const {
  int n = 0;
  // Only the slot's own active flag counts, so the number is the same while the panel is hidden.
  for (const auto& s : slots)
    if (s && s->object().IsActiveSelf()) ++n;
  return n;
}

bool UISlotPanel::IsSelectedValid() const {
  UISlot* s = GetSelectSlot();
  return s && s->IsVisible();
}

// Not the opposite of IsSelectedValid: when no slot has the selected index, both are false.
bool UISlotPanel::IsSelectedInvisible() const {
  UISlot* s = GetSelectSlot();
  return s && !s->IsVisible();
}

}  // namespace tw
