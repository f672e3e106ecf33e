/*
 * Turns clicks and gamepad presses on the option rows into steps of the stored values, and writes
 * those values back as row labels. Run handles the pointer and OnFrame the gamepad's left and
 * right, while select has its own handler; for a value row all three end in Step. Volumes are
 * changed in place in PlayerData, the other rows through GameOptions. Labels are rebuilt from the
 * stored values every frame, so Step does not touch them.
 */
#include "game/ui/OptionsPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UIRect.h"
#include "game/controls/PlayerControls.h"
#include "game/controls/PlayerControlsMouse.h"
#include "game/core/GameOptions.h"
#include "game/core/PlayerData.h"
#include "game/core/TheAudio.h"
#include "game/ui/ControlsPanel.h"
#include "game/ui/MenuTransition.h"
#include "game/ui/PausePanel.h"

namespace tw {

TW_REGISTER_COMPONENT(OptionsPanel, 0)

namespace {

const bool kResetOnShutdown = [] {
  engine::Runtime::AddShutdownHook([] { OptionsPanel::_instance = nullptr; });
  return true;
}();

// Rounded, not cut off, so a float held slightly below 0.7 still reads 70 %.
std::string Percent(float value) { return std::to_string(static_cast<int>(std::lround(value * 100.0f))) + " %"; }

// The pointer's side of the row it clicked: the left third steps down.
int ClickSteps(const UISlot* slot) {
  const engine::UIRect* rect = slot ? slot->GetRect() : nullptr;
  const PlayerControlsMouse* mouse = PlayerControlsMouse::Get();
  if (!rect || !mouse) return 1;
  const engine::Rect2 r = rect->GetScreenRect();
  // For a row from x 300 to 600 the border is at 400: a pointer at 399 steps down, one at 400
  // steps up.
  return mouse->GetPointer().x < r.min.x + r.Size().x / 3.0f ? -1 : 1;
}

}  // namespace

// An explicit neighbour goes before the step through the array, so a row that is its own left and
// right neighbour holds the cursor while OnFrame reads the same presses as steps.
void OptionsPanel::OnCreate() {
  UISlotPanel::OnCreate();
  _instance = this;
  // Left and right step a row's value instead of moving the cursor.
  for (const auto& slot : slots)
    if (UISlot* s = slot.Get()) s->left = s->right = slot;
  onClickSlot.Add(*this, [this](UISlot* slot) { Run(slot); });
  onPressAccept.Add(*this, [this](UISlot* slot) {
    if (slot == controls_btn.Get() || slot == back_btn.Get()) {
      if (auto* button = dynamic_cast<MenuButton*>(slot)) button->Click();
      return;
    }
    // Value rows do not go through the button's click, because Run would choose the direction from
    // the pointer's position, which means nothing for a gamepad press.
    MenuTransition::PlayClick();
    Step(slot, 1, true);
  });
  onPressCancel.Add(*this, [this](UISlot*) { OnClickBack(); });
}

void OptionsPanel::OnDestroy() {
  UISlotPanel::OnDestroy();
  if (_instance == this) _instance = nullptr;
}

void OptionsPanel::ShowOptions() {
  Show();
  selection_index = 0;
  if (PlayerControls::IsAnyGamePad()) Focus();
}

void OptionsPanel::OnClickBack() {
  // Read before hiding, so the answer does not depend on what Hide does to the focus. The pause
  // menu gets the cursor only if this panel had it.
  const bool had_cursor = focused;
  Hide();
  if (PausePanel* pause = PausePanel::Get(); pause && had_cursor) pause->Focus();
}

void OptionsPanel::Hide(bool instant) {
  UISlotPanel::Hide(instant);
  // The controls panel is opened from here, so it must not stay on screen alone.
  if (ControlsPanel* controls = controls_panel.Get(); controls && controls->IsVisible()) controls->Hide(instant);
}

void OptionsPanel::Run(UISlot* slot) {
  if (!slot) return;
  MenuTransition::PlayClick();
  if (slot == back_btn.Get()) {
    OnClickBack();
  } else if (slot == controls_btn.Get()) {
    if (ControlsPanel* controls = controls_panel.Get()) controls->ShowControls();
  } else {
    Step(slot, ClickSteps(slot), false);
  }
}

// Returns a pointer into the player data, through which Step writes. Null means that the row is no
// volume or that no player data exists.
float* OptionsPanel::Volume(const UISlot* slot) const {
  PlayerData* pdata = PlayerData::Get();
  if (!pdata || !slot) return nullptr;
  if (slot == master_btn.Get()) return &pdata->master_volume;
  if (slot == music_btn.Get()) return &pdata->music_volume;
  if (slot == sfx_btn.Get()) return &pdata->sfx_volume;
  return nullptr;
}

void OptionsPanel::Step(UISlot* slot, int steps, bool wrap) {
  if (!slot) return;
  if (float* volume = Volume(slot)) {
    // Rounding to tenths keeps float error from building up over many steps. From 1.0 a step up
    // gives 1.1: with `wrap` that becomes 0, without it the clamp holds it at 1.0.
    float next = std::round((*volume + static_cast<float>(steps) * kVolumeStep) * 10.0f) / 10.0f;
    if (wrap && next > 1.0f + 1e-4f) next = 0.0f;
    *volume = std::clamp(next, 0.0f, 1.0f);
    if (TheAudio* audio = TheAudio::Get()) audio->RefreshVolume();
  } else if (slot == graphics_btn.Get()) {
    GameOptions::StepGraphicsQuality(steps);
  } else if (slot == scale_btn.Get()) {
    const float before = GameOptions::InterfaceScale();
    GameOptions::StepInterfaceScale(steps);
    // A step that leaves the scale unchanged means the end was reached, so select starts again
    // from the smallest scale.
    if (wrap && GameOptions::InterfaceScale() == before) GameOptions::SetInterfaceScale(GameOptions::kMinScale);
  }
}

std::string OptionsPanel::RowText(const UISlot* slot) const {
  if (const float* volume = Volume(slot)) {
    const char* name = slot == master_btn.Get() ? "Master volume" : slot == music_btn.Get() ? "Music" : "Effects";
    return std::string(name) + "  " + Percent(*volume);
  }
  if (slot == graphics_btn.Get()) return "Graphics  " + GameOptions::QualityTitle(GameOptions::GraphicsQuality());
  if (slot == scale_btn.Get()) return "Interface  " + Percent(GameOptions::InterfaceScale());
  return {};
}

void OptionsPanel::OnFrame() {
  UISlotPanel::OnFrame();
  for (MenuButton* row : {master_btn.Get(), music_btn.Get(), sfx_btn.Get(), graphics_btn.Get(), scale_btn.Get()})
    if (row) row->SetLabel(RowText(row));
  const PlayerControls* controls = PlayerControls::GetFirst();
  if (!focused || !controls) return;
  UISlot* slot = GetSelectSlot();
  // These two rows have no value to step.
  if (slot == controls_btn.Get() || slot == back_btn.Get()) return;
  // No wrap here: holding to one direction stops at the end of the range.
  if (controls->IsUIPressLeft()) Step(slot, -1, false);
  else if (controls->IsUIPressRight()) Step(slot, 1, false);
}

}  // namespace tw
