/*
 * Keeps one menu button in step with its action and the gamepad cursor. SetButton stores the
 * action and activates the object, which is also what marks the button as taken when a menu looks
 * for a free one.
 */
#include "game/ui/ActionSelectorButton.h"

#include "engine/core/Object.h"
#include "game/content/SAction.h"

namespace tw {

TW_REGISTER_COMPONENT(ActionSelectorButton, 0)

void ActionSelectorButton::OnCreate() {
  UISlot::OnCreate();
  if (highlight) highlight->object().SetActive(false);
}

void ActionSelectorButton::OnFrame() {
  UISlot::OnFrame();
  // Touches the highlight only when key_hover has changed.
  if (highlight && highlight->object().IsActiveSelf() != key_hover) highlight->object().SetActive(key_hover);
}

void ActionSelectorButton::SetButton(const SAction* saction) { SetButton(saction, saction ? saction->title : ""); }

void ActionSelectorButton::SetButton(const SAction* saction, const std::string& label) {
  action = saction;
  if (title) title->text = label;
  object().SetActive(true);
}

}  // namespace tw
