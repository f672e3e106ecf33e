/*
 * Drives a panel's fade from one logical flag. Show and Hide flip the flag and raise their events
 * at once, while OnFrame moves the alpha towards 1 or 0 and calls AfterHide when a hidden panel is
 * nearly transparent. A new panel starts hidden, so its first frame deactivates the object unless
 * Show came before.
 */
#include "game/ui/UIPanel.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace tw {

TW_REGISTER_COMPONENT(UIPanel, 0)

namespace {

// Built on first use, so it is ready whichever static initialiser asks first.
std::vector<UIPanel*>& Panels() {
  static std::vector<UIPanel*> panels;
  return panels;
}

const bool kResetOnShutdown = [] {
  engine::Runtime::AddShutdownHook([] { Panels().clear(); });
  return true;
}();

}  // namespace

const std::vector<UIPanel*>& UIPanel::GetAllPanels() { return Panels(); }

float UIPanel::GetAlpha() const { return canvas_group ? canvas_group->alpha : 0.0f; }

void UIPanel::SetAlpha(float alpha) {
  if (canvas_group) canvas_group->alpha = alpha;
}

void UIPanel::OnCreate() {
  Panels().push_back(this);
  canvas_group = GetComponent<engine::UIGroup>();
  // A panel without its own group still fades: it gets one.
  if (!canvas_group) canvas_group = &object().AddComponent<engine::UIGroup>();
  SetAlpha(0.0f);
  visible = false;
}

void UIPanel::OnDestroy() { std::erase(Panels(), this); }

void UIPanel::OnFrame() {
  const float rate = visible ? display_speed : -display_speed;
  // At a speed of 4 a full fade takes 0.25 s; the clamp absorbs a long frame.
  const float alpha = std::clamp(GetAlpha() + rate * engine::DeltaTime(), 0.0f, 1.0f);
  SetAlpha(alpha);
  if (alpha < kHiddenAlpha && !visible) AfterHide();
}

void UIPanel::Toggle(bool instant) {
  if (visible) Hide(instant);
  else Show(instant);
}

void UIPanel::Show(bool instant) {
  // Activated first: a panel made inactive runs its creation now, which would hide it again.
  object().SetActive(true);
  visible = true;
  if (instant || display_speed < kInstantSpeed) SetAlpha(1.0f);
  onShow.Invoke();
}

void UIPanel::Hide(bool instant) {
  visible = false;
  // Even an instant hide leaves the object active; the next OnFrame finds the low alpha and
  // deactivates it.
  if (instant || display_speed < kInstantSpeed) SetAlpha(0.0f);
  onHide.Invoke();
}

void UIPanel::AfterHide() { object().SetActive(false); }

void UIPanel::SetVisible(bool visi) {
  if (!visible && visi) Show(false);
  else if (visible && !visi) Hide(false);
}

}  // namespace tw
