/*
 * Lists the actions page by page and rebinds the one chosen. A click goes through Run to
 * StartWaiting, which sets the shared capturing flag in Bindings; OnFrame then polls ReadPress
 * until a press or the timeout ends the wait in StopWaiting. That flag must be cleared on every
 * way out, so hiding, resetting and destroying the panel each deal with a wait in progress.
 */
#include "game/ui/ControlsPanel.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "game/controls/Bindings.h"
#include "game/controls/PlayerControls.h"
#include "game/controls/PlayerControlsGamepad.h"
#include "game/ui/MenuTransition.h"
#include "game/ui/OptionsPanel.h"

namespace tw {

TW_REGISTER_COMPONENT(ControlsPanel, 0)

namespace {

// The capturing flag lives in Bindings, not in the panel, so a wait cut short by shutdown has to
// be undone here as well.
const bool kResetOnShutdown = [] {
  engine::Runtime::AddShutdownHook([] {
    ControlsPanel::_instance = nullptr;
    Bindings::Get().capturing = false;
  });
  return true;
}();

int ActionCount() { return static_cast<int>(Bindings::Actions().size()); }

// The pad slot of the first player's pad, 0 without one.
int PadSlot() {
  const PlayerControls* controls = PlayerControls::GetFirst();
  const auto* pad = controls ? controls->object().GetComponent<PlayerControlsGamepad>() : nullptr;
  return pad ? pad->PadSlot() : 0;
}

}  // namespace

void ControlsPanel::OnCreate() {
  UISlotPanel::OnCreate();
  _instance = this;
  onClickSlot.Add(*this, [this](UISlot* slot) { Run(slot); });
  onPressAccept.Add(*this, [](UISlot* slot) {
    if (auto* button = dynamic_cast<MenuButton*>(slot)) button->Click();
  });
  onPressCancel.Add(*this, [this](UISlot*) {
    // During a wait the cancel button may itself be the new binding, so it must not close the
    // panel.
    if (waiting_for < 0) OnClickBack();
  });
}

void ControlsPanel::OnDestroy() {
  UISlotPanel::OnDestroy();
  // Clears the flag directly: StopWaiting would also touch the text and the entries.
  if (waiting_for >= 0) Bindings::Get().capturing = false;
  if (_instance == this) _instance = nullptr;
}

// Rounds up: 23 actions at 10 a page give (23 + 9) / 10 = 3 pages, and 20 actions give 2.
int ControlsPanel::PageCount() const { return (ActionCount() + entries_per_page - 1) / entries_per_page; }

// Turns a slot's place on the page into an action number. With 23 actions and 10 a page, index 2
// on page 2 (the third) is action 22, while index 3 would be 23 and gives -1.
int ControlsPanel::ActionOf(const UISlot* slot) const {
  if (!slot || slot->index < 0 || slot->index >= entries_per_page) return -1;
  const int action = page * entries_per_page + slot->index;
  return action < ActionCount() ? action : -1;
}

std::string ControlsPanel::EntryText(int action) {
  const Bindings& b = Bindings::Get();
  const Bindings::Action& a = Bindings::Actions()[static_cast<size_t>(action)];
  std::string text = std::string(a.title) + "  " + Bindings::KeyLabel(b.KeyAt(action));
  // Actions without a pad button in the table show their key alone.
  if (a.pad != engine::PadButton::None) text += " \u00b7 " + Bindings::PadLabel(b.PadAt(action));
  return text;
}

void ControlsPanel::ShowControls() {
  page = 0;
  Refresh();
  SetStatus("Choose an action, then press its new key or pad button");
  Show();
  selection_index = 0;
  if (PlayerControls::IsAnyGamePad()) Focus();
}

void ControlsPanel::Hide(bool instant) {
  // Hiding in the middle of a wait gives it up and leaves the binding alone.
  if (waiting_for >= 0) StopWaiting("");
  UISlotPanel::Hide(instant);
}

void ControlsPanel::OnClickBack() {
  // Read before Hide, so that the options get the cursor only if this panel had it.
  const bool had_cursor = focused;
  Hide();
  if (OptionsPanel* options = OptionsPanel::Get(); options && had_cursor) options->Focus();
}

void ControlsPanel::Run(UISlot* slot) {
  if (!slot) return;
  MenuTransition::PlayClick();
  if (slot == back_btn.Get()) OnClickBack();
  else if (slot == page_btn.Get()) NextPage();
  else if (slot == reset_btn.Get()) ResetToDefaults();
  else if (const int action = ActionOf(slot); action >= 0) StartWaiting(action);
}

void ControlsPanel::StartWaiting(int action) {
  if (action < 0 || action >= ActionCount()) return;
  waiting_for = action;
  wait_timer = 0.0f;
  const engine::Input* in = engine::Input::Find();
  // Remembers the current frame, because the press that chose the entry still counts as down in
  // it.
  wait_frame_ = in ? in->Frame() : -1;
  Bindings::Get().capturing = true;
  const Bindings::Action& a = Bindings::Actions()[static_cast<size_t>(action)];
  SetStatus("Press the new key" + std::string(a.pad != engine::PadButton::None ? " or pad button" : "") + " for " +
            std::string(a.title) + "...");
}

void ControlsPanel::StopWaiting(const std::string& status) {
  waiting_for = -1;
  // Runs before the panel refreshes, and the entries are rewritten last so that they show the new
  // binding.
  Bindings::Get().capturing = false;
  SetStatus(status);
  Refresh();
}

void ControlsPanel::NextPage() {
  // Wraps from the last page to the first. The max keeps the divisor at 1 or more when there are
  // no actions.
  page = (page + 1) % std::max(PageCount(), 1);
  Refresh();
}

void ControlsPanel::ResetToDefaults() {
  if (waiting_for >= 0) StopWaiting("");
  Bindings::Get().ResetToDefaults();
  SetStatus("Every action has its default key again");
  Refresh();
}

void ControlsPanel::Refresh() {
  for (const auto& slot : slots) {
    auto* button = dynamic_cast<MenuButton*>(slot.Get());
    // Slots past the entries are the panel's other buttons and keep their labels. Entries beyond
    // the last action are switched off.
    if (!button || button->index >= entries_per_page) continue;
    const int action = ActionOf(button);
    button->object().SetActive(action >= 0);
    if (action >= 0) button->SetLabel(EntryText(action));
  }
  if (engine::UIText* text = page_text.Get())
    text->SetText("Page " + std::to_string(page + 1) + " of " + std::to_string(PageCount()));
}

void ControlsPanel::SetStatus(const std::string& text) {
  if (engine::UIText* status = status_text.Get()) status->SetText(text);
}

void ControlsPanel::ReadPress() {
  const engine::Input* in = engine::Input::Find();
  // Without this the Space or pad press that opened the wait would be taken as the new binding at
  // once.
  if (!in || in->Frame() <= wait_frame_) return;
  // The mouse is checked first, so a click gives up even if a key goes down in the same frame.
  for (int b = 0; b < engine::Input::kMouseButtonCount; ++b)
    if (in->GetMouseButtonDown(b)) return StopWaiting("Nothing changed");
  Bindings& bindings = Bindings::Get();
  // The binding is set while waiting_for still holds the action, as the argument is evaluated
  // before StopWaiting resets it. Returning at the first hit takes one key per wait.
  for (engine::KeyCode key : engine::NamedKeys())
    if (in->GetKeyDown(key)) return StopWaiting(bindings.SetKey(waiting_for, key).text);
  const int pad = PadSlot();
  for (int b = 0; b < engine::kPadButtonCount; ++b) {
    const auto button = static_cast<engine::PadButton>(b);
    if (in->GetPadButtonDown(pad, button)) return StopWaiting(bindings.SetPad(waiting_for, button).text);
  }
}

void ControlsPanel::OnFrame() {
  UISlotPanel::OnFrame();
  if (waiting_for < 0) return;
  // Unscaled time, so slowing or stopping the game clock does not stretch the five seconds.
  wait_timer += runtime().time.unscaled_delta_time;
  if (wait_timer > kWaitSeconds) return StopWaiting("Nothing changed");
  ReadPress();
}

}  // namespace tw
