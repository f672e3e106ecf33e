#pragma once
// A panel owning a fixed array of slots. The array order gives each slot its index; the panel
// chains every slot event to its own panel-level events (a long press and a double click count
// as a right click here), refreshes its contents every refresh_rate seconds while visible, and
// can hold the gamepad cursor (focused, with its selection_index). At most one slot panel is
// focused at a time.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ui/UIPanel.h"
#include "game/ui/UISlot.h"

namespace tw {

class UISlotPanel : public UIPanel {
 public:
  float refresh_rate = 0.1f;
  int slots_per_row = 99;
  std::vector<engine::Ref<UISlot>> slots;

  engine::Event<UISlot*> onClickSlot;
  engine::Event<UISlot*> onRightClickSlot;
  engine::Event<UISlot*> onPressAccept;
  engine::Event<UISlot*> onPressCancel;
  engine::Event<UISlot*> onPressUse;

  int selection_index = 0;
  bool unfocus_when_out = false;
  bool focused = false;
  float timer = 0.0f;

  // Every live slot panel, in creation order.
  static inline std::vector<UISlotPanel*> slot_panels;

  // Subclasses rebuild their slots here.
  virtual void RefreshPanel() {}
  void SlowUpdate() { RefreshPanel(); }

  void Focus();
  static void UnfocusAll();
  static UISlotPanel* GetFocusedPanel();
  static const std::vector<UISlotPanel*>& GetAll();

  UISlot* GetSlot(int index) const;
  UISlot* GetSelectSlot() const { return GetSlot(selection_index); }
  void PressSlot(int index);
  int CountActiveSlots() const;
  bool IsSelectedValid() const;
  bool IsSelectedInvisible() const;

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    UIPanel::Describe(f);
    f.Field("refresh_rate", &UISlotPanel::refresh_rate, {0.01, 60})
        .Field("slots_per_row", &UISlotPanel::slots_per_row, {1, 100})
        .Field("slots", &UISlotPanel::slots)
        .Field("selection_index", &UISlotPanel::selection_index)
        .Field("unfocus_when_out", &UISlotPanel::unfocus_when_out);
  }

 protected:
  void OnClickSlot(UISlot* slot) { onClickSlot.Invoke(slot); }
  void OnClickSlotRight(UISlot* slot) { onRightClickSlot.Invoke(slot); }
  void OnPressSlotAccept(UISlot* slot) { onPressAccept.Invoke(slot); }
  void OnPressSlotCancel(UISlot* slot) { onPressCancel.Invoke(slot); }
  void OnPressSlotUse(UISlot* slot) { onPressUse.Invoke(slot); }
};

}  // namespace tw
