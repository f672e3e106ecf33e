#pragma once
// The options, opened from the pause menu: the three volumes (saved with the game), the graphics
// quality and the interface scale (kept on this machine, GameOptions), and the controls (their own
// panel). A click on the left third of a row steps its value down, elsewhere up; the gamepad's
// left and right step it, its select steps up (round to the start past the end), its cancel goes
// back.
#include <string>

#include "engine/assets/Field.h"
#include "engine/core/Ref.h"
#include "game/ui/MenuButton.h"
#include "game/ui/UISlotPanel.h"

namespace tw {

class ControlsPanel;

class OptionsPanel : public UISlotPanel {
 public:
  static constexpr float kVolumeStep = 0.1f;

  engine::Ref<MenuButton> master_btn, music_btn, sfx_btn, graphics_btn, scale_btn, controls_btn, back_btn;
  engine::Ref<ControlsPanel> controls_panel;  // optional

  static inline OptionsPanel* _instance = nullptr;
  static OptionsPanel* Get() { return _instance; }

  void ShowOptions();
  void OnClickBack();
  // One step of the row's value; `wrap` goes round from the end (the gamepad's select).
  void Step(UISlot* slot, int steps, bool wrap);
  // "Master volume  80 %"
  std::string RowText(const UISlot* slot) const;

  void Hide(bool instant = false) override;
  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    UISlotPanel::Describe(f);
    f.Field("master_btn", &OptionsPanel::master_btn)
        .Field("music_btn", &OptionsPanel::music_btn)
        .Field("sfx_btn", &OptionsPanel::sfx_btn)
        .Field("graphics_btn", &OptionsPanel::graphics_btn)
        .Field("scale_btn", &OptionsPanel::scale_btn)
        .Field("controls_btn", &OptionsPanel::controls_btn)
        .Field("back_btn", &OptionsPanel::back_btn)
        .Field("controls_panel", &OptionsPanel::controls_panel);
  }

 private:
  void Run(UISlot* slot);
  float* Volume(const UISlot* slot) const;
};

}  // namespace tw
