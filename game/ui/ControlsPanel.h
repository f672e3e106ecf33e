#pragma once
// The controls, opened from the options: a page of actions at a time, each entry with its key
// and pad button ("Use  Space · pad a"). Choosing an entry waits for the new key or pad button
// (the first pressed); nothing else hears it meanwhile. A key another action holds is swapped or
// refused, and the line under the entries says which (Bindings). A mouse click or five seconds
// without a press give up. "Reset to defaults" puts every binding back.
#include <string>

#include "engine/assets/Field.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIText.h"
#include "game/ui/MenuButton.h"
#include "game/ui/UISlotPanel.h"

namespace tw {

class ControlsPanel : public UISlotPanel {
 public:
  static constexpr float kWaitSeconds = 5.0f;

  int entries_per_page = 10;  // the first slots are the entries, in order
  engine::Ref<MenuButton> page_btn, reset_btn, back_btn;
  engine::Ref<engine::UIText> status_text;  // optional
  engine::Ref<engine::UIText> page_text;    // optional: "Page 1 of 3"

  int page = 0;
  int waiting_for = -1;  // the action whose new key is awaited, or -1
  float wait_timer = 0.0f;

  static inline ControlsPanel* _instance = nullptr;
  static ControlsPanel* Get() { return _instance; }

  int PageCount() const;
  // The action shown by an entry on this page, -1 past the last action.
  int ActionOf(const UISlot* slot) const;
  // "Use  Space · pad a"
  static std::string EntryText(int action);

  void ShowControls();
  void StartWaiting(int action);
  void StopWaiting(const std::string& status);
  void NextPage();
  void ResetToDefaults();
  void OnClickBack();

  void Hide(bool instant = false) override;
  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    UISlotPanel::Describe(f);
    f.Field("entries_per_page", &ControlsPanel::entries_per_page, {1, 40})
        .Field("page_btn", &ControlsPanel::page_btn)
        .Field("reset_btn", &ControlsPanel::reset_btn)
        .Field("back_btn", &ControlsPanel::back_btn)
        .Field("status_text", &ControlsPanel::status_text)
        .Field("page_text", &ControlsPanel::page_text);
  }

 private:
  void Run(UISlot* slot);
  void Refresh();
  void SetStatus(const std::string& text);
  void ReadPress();
  int64_t wait_frame_ = -1;  // the frame the wait began: its own press is not the new key
};

}  // namespace tw
