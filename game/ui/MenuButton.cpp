/*
 * Keeps a list of the live menu buttons for lookup by group, and makes each button's arrow follow
 * the gamepad cursor.
 */
#include "game/ui/MenuButton.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace tw {

TW_REGISTER_COMPONENT(MenuButton, 0)

namespace {
// The static list outlives a runtime, so it is emptied at shutdown to leave no pointers to old
// buttons.
const bool kResetOnShutdown = [] {
  engine::Runtime::AddShutdownHook([] { MenuButton::button_list.clear(); });
  return true;
}();
}  // namespace

void MenuButton::OnCreate() {
  UISlot::OnCreate();
  button_list.push_back(this);
  SetArrow(false);
}

void MenuButton::OnDestroy() { std::erase(button_list, this); }

void MenuButton::OnFrame() {
  UISlot::OnFrame();
  SetArrow(key_hover);
}

void MenuButton::Click() {
  engine::UIButton* b = button.Get();
  // A disabled or non-interactable button ignores the gamepad too.
  if (b && b->IsEnabled() && b->IsInteractable()) b->Click();
}

void MenuButton::SetArrow(bool visible) {
  if (engine::UIRect* a = arrow.Get()) a->object().SetActive(visible);
}

void MenuButton::SetLabel(const std::string& text) {
  if (engine::UIText* l = label.Get()) l->SetText(text);
}

std::vector<MenuButton*> MenuButton::GetGroup(const std::string& group) {
  std::vector<MenuButton*> out;
  for (MenuButton* b : button_list)
    if (b->group == group) out.push_back(b);
  return out;
}

MenuButton* MenuButton::GetGroupStart(const std::string& group) {
  // The first created wins when several buttons of a group are marked as starting.
  for (MenuButton* b : button_list)
    if (b->group == group && b->starting) return b;
  return nullptr;
}

}  // namespace tw
