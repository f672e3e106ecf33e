/*
 * Turns pointer and key input on one cell into events that carry the slot. OnCreate looks up the
 * widgets and the panel above, and OnStart listens to them. OnFrame runs the double-click and
 * long-press timers, polls the shortcut key and works out key_hover.
 */
#include "game/ui/UISlot.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/controls/Bindings.h"
#include "game/controls/PlayerControlsMouse.h"
#include "game/ui/KeyControlsUI.h"
#include "game/ui/UISlotPanel.h"

namespace tw {

TW_REGISTER_COMPONENT(UISlot, 0)

using engine::KeyCode;

engine::KeyCode UISlot::ShortcutKey(int slot_index) {
  return Bindings::Get().SlotKey(slot_index);
}

void UISlot::OnCreate() {
  button = GetComponent<engine::UIButton>();
  evt_trigger = GetComponent<engine::UIPointerRelay>();
  rect = GetComponent<engine::UIRect>();
  // The search starts one object up, so a panel on the slot's own object is not taken for its
  // owner.
  if (engine::Object* up = object().parent()) parent = up->GetComponentInParent<UISlotPanel>();
}

void UISlot::OnStart() {
  if (engine::UIPointerRelay* relay = evt_trigger.Get()) {
    relay->onPointerDown.Add(*this, [this](const engine::PointerEvent& e) { OnPointerDown(e); });
    relay->onPointerUp.Add(*this, [this](const engine::PointerEvent& e) { OnPointerUp(e); });
    relay->onPointerExit.Add(*this, [this](const engine::PointerEvent& e) { OnPointerExit(e); });
  }
  if (engine::UIButton* b = button.Get()) b->onClick.Add(*this, [this] { onClick.Invoke(this); });
}

void UISlot::OnPointerDown(const engine::PointerEvent& e) {
  is_holding = true;
  can_click = true;
  holding_timer = 0.0f;
  if (e.button == engine::PointerButton::Left) {
    // A left press sets the timer to -0.3 and OnFrame counts it up, so a negative value means the
    // last click is under 0.3 s old. A second press after 0.2 s finds about -0.1 and is a double
    // click.
    if (double_timer < 0.0f) {
      onClickDouble.Invoke(this);
      // Zero is not negative, so a quick third press starts over as a single click.
      double_timer = 0.0f;
    } else {
      onClick.Invoke(this);
      double_timer = -kDoubleClickTime;
    }
  } else if (e.button == engine::PointerButton::Right) {
    onClickRight.Invoke(this);
  }
}

void UISlot::OnPointerUp(const engine::PointerEvent&) { is_holding = false; }

// Leaving the slot ends the hold, so a press dragged off it cannot become a long press.
void UISlot::OnPointerExit(const engine::PointerEvent&) { is_holding = false; }

void UISlot::OnFrame() {
  const float dt = engine::DeltaTime();
  if (double_timer < 1.0f) double_timer += dt;

  if (is_holding) {
    holding_timer += dt;
    if (holding_timer > kLongPressTime) {
      // Ending the hold here makes the long press fire once per press.
      is_holding = false;
      can_click = false;
      onClickLong.Invoke(this);
    }
  }

  const KeyCode key = ShortcutKey(index);
  if (key != KeyCode::None) {
    const engine::Input* in = engine::Input::Find();
    if (in && !Bindings::Get().capturing && in->GetKeyDown(key)) onPressKey.Invoke(this);
  }

  UpdateKeyHover();
}

void UISlot::UpdateKeyHover() {
  // Cleared first, so every early return below leaves the slot without hover.
  key_hover = false;
  const PlayerControlsMouse* mouse = PlayerControlsMouse::Get();
  if (mouse && mouse->IsUsingMouse()) return;
  // An unowned slot has index -1 and must not match a cursor whose selected index is also -1.
  if (index < 0) return;
  for (const KeyControlsUI* nav : KeyControlsUI::GetAll()) {
    UISlotPanel* focus = nav->GetFocusedPanel();
    if (focus && focus == parent.Get() && nav->GetSelectedIndex() == index) {
      key_hover = true;
      return;
    }
  }
}

void UISlot::Hide() { object().SetActive(false); }

bool UISlot::IsVisible() const {
  // Under a visible panel the slot must also be shown by every holder between the two.
  const UISlotPanel* p = parent.Get();
  return p ? p->IsVisible() && object().IsActiveInHierarchy() : object().IsActiveSelf();
}

}  // namespace tw
