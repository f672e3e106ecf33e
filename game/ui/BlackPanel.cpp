/*
 * Covers the screen with black and an optional line of text, and blocks clicks from ShowText until
 * Hide begins. The latest panel created is the one Get returns.
 */
#include "game/ui/BlackPanel.h"

#include "engine/core/Runtime.h"

namespace tw {

TW_REGISTER_COMPONENT(BlackPanel, 0)

namespace {
const bool kResetOnShutdown = [] {
  engine::Runtime::AddShutdownHook([] { BlackPanel::_instance = nullptr; });
  return true;
}();
}  // namespace

void BlackPanel::OnCreate() {
  UIPanel::OnCreate();
  _instance = this;
  SetText("");
}

void BlackPanel::OnDestroy() {
  UIPanel::OnDestroy();
  // A newer panel may have taken the place already, and its pointer must survive this one's end.
  if (_instance == this) _instance = nullptr;
}

void BlackPanel::ShowText(const std::string& line, bool instant) {
  SetText(line);
  Show(instant);
  if (canvas_group) canvas_group->blocks_raycasts = true;
}

// Play resumes as the black starts to lift: the fade-out takes no clicks.
void BlackPanel::Hide(bool instant) {
  UIPanel::Hide(instant);
  if (canvas_group) canvas_group->blocks_raycasts = false;
  SetText("");
}

void BlackPanel::SetText(const std::string& line) {
  // The text widget is optional; without it the fade works alone.
  if (engine::UIText* t = text.Get()) t->SetText(line);
}

}  // namespace tw
