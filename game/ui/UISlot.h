#pragma once
// One selectable cell of a slot panel: a button, a menu entry, an item cell. It turns the
// pointer into clicks (a second left press within 0.3 s is a double click, a press held past
// 0.5 s a long press), answers a number key by its index ("1" to "9", then "0"), and knows
// whether the gamepad cursor is on it. Its owner panel chains every event to its own.
#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIPointerRelay.h"
#include "engine/ui/UIRect.h"

namespace tw {

class UISlotPanel;

class UISlot : public engine::Component {
 public:
  static constexpr float kDoubleClickTime = 0.3f;
  static constexpr float kLongPressTime = 0.5f;

  // ---- explicit gamepad neighbours (designer set, may be empty)
  engine::Ref<UISlot> top, down, left, right;

  int index = -1;  // position in the owner's slots (-1: not owned)

  engine::Event<UISlot*> onClick;
  engine::Event<UISlot*> onClickRight;
  engine::Event<UISlot*> onClickLong;
  engine::Event<UISlot*> onClickDouble;
  engine::Event<UISlot*> onPressKey;
  engine::Event<UISlot*> onPressAccept;
  engine::Event<UISlot*> onPressCancel;
  engine::Event<UISlot*> onPressUse;

  // ---- found at creation
  engine::Ref<engine::UIButton> button;
  engine::Ref<engine::UIPointerRelay> evt_trigger;
  engine::Ref<engine::UIRect> rect;
  engine::Ref<UISlotPanel> parent;

  // ---- state
  bool selected = false;
  bool key_hover = false;
  bool is_holding = false;
  bool can_click = false;
  float holding_timer = 0.0f;
  float double_timer = 0.0f;

  void SelectSlot() { selected = true; }
  void UnselectSlot() { selected = false; }
  void SetSelected(bool sel) { selected = sel; }
  bool IsSelected() const { return selected; }
  void Hide();

  void ClickSlot() { onClick.Invoke(this); }
  void ClickRightSlot() { onClickRight.Invoke(this); }
  void KeyPressAccept() { onPressAccept.Invoke(this); }
  void KeyPressCancel() { onPressCancel.Invoke(this); }
  void KeyPressUse() { onPressUse.Invoke(this); }

  // Its object is active and it belongs to no panel or to a visible one.
  bool IsVisible() const;
  engine::UIRect* GetRect() const { return rect.Get(); }
  UISlotPanel* GetParent() const { return parent.Get(); }
  // The number key of this slot, None for indices past 9.
  static engine::KeyCode ShortcutKey(int slot_index);

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("top", &UISlot::top).Field("down", &UISlot::down).Field("left", &UISlot::left).Field("right", &UISlot::right);
  }

 private:
  void OnPointerDown(const engine::PointerEvent& e);
  void OnPointerUp(const engine::PointerEvent& e);
  void OnPointerExit(const engine::PointerEvent& e);
  void UpdateKeyHover();
};

}  // namespace tw
