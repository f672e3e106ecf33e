#include "game/ui/ActionSelectorBase.h"

#include <vector>

#include "engine/core/Object.h"
#include "game/controls/PlayerControlsMouse.h"
#include "game/ui/ActionSelector.h"
#include "game/ui/ActionSelectorButton.h"
#include "game/ui/ActionSelectorUI.h"

namespace tw {

void ActionSelectorBase::HidePlayerMenus(int player_id) {
  if (ActionSelector* menu = ActionSelector::Get(player_id)) menu->Hide();
  if (ActionSelectorUI* menu = ActionSelectorUI::Get(player_id)) menu->Hide();
}

void ActionSelectorBase::OnCreate() {
  UISlotPanel::OnCreate();
  animator = GetComponent<engine::Animator>();
  object().SetActive(false);
}

void ActionSelectorBase::OnStart() {
  if (PlayerControlsMouse* mouse = PlayerControlsMouse::Get())
    mouse->onRightClick.Add(*this, [this](glm::vec3 pos) { OnMouseClick(pos); });
  onClickSlot.Add(*this, [this](UISlot* s) { OnClick(s); });
  onPressAccept.Add(*this, [this](UISlot* s) { OnAccept(s); });
  onPressCancel.Add(*this, [this](UISlot* s) { OnCancel(s); });
  onPressUse.Add(*this, [this](UISlot* s) { OnCancel(s); });
}

ActionSelectorButton* ActionSelectorBase::GetButton(UISlot* slot) const {
  return dynamic_cast<ActionSelectorButton*>(slot);
}

void ActionSelectorBase::HideButtons() {
  for (const auto& slot : slots)
    if (slot) slot->Hide();
}

bool ActionSelectorBase::AddButton(const SAction* action) {
  for (const auto& slot : slots) {
    ActionSelectorButton* button = GetButton(slot.Get());
    if (button && !button->object().IsActiveSelf()) {
      button->SetButton(action);
      return true;
    }
  }
  return false;
}

void ActionSelectorBase::PlaceButtons(glm::vec2 point) {
  if (!ring) return;
  std::vector<engine::UIRect*> shown;
  for (const auto& slot : slots)
    if (slot && slot->object().IsActiveSelf())
      if (auto* r = slot->GetComponent<engine::UIRect>()) shown.push_back(r);
  RadialLayout layout;
  layout.radius = radius;
  layout.spread = spread;
  layout.max_arc = max_arc;
  layout.lift = lift;
  PlaceRadially(*ring, shown, layout, point, button_size * 0.5f);
}

void ActionSelectorBase::ResetAnimator() {
  if (animator) animator->Rebind();
}

void ActionSelectorBase::FireHide() {
  if (animator) animator->SetTrigger(kHideTrigger);
}

}  // namespace tw
