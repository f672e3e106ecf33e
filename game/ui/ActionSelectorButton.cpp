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
  if (highlight && highlight->object().IsActiveSelf() != key_hover) highlight->object().SetActive(key_hover);
}

void ActionSelectorButton::SetButton(const SAction* saction) {
  action = saction;
  if (title) title->text = saction ? saction->title : "";
  object().SetActive(true);
}

}  // namespace tw
