/*
 * Shows a recipe group's icon and lights the highlight while the slot is selected or under the
 * cursor. SetSlot is how a panel fills and reveals the slot.
 */
#include "game/ui/CategorySlot.h"

#include "engine/core/Object.h"
#include "game/content/GroupData.h"

namespace tw {

TW_REGISTER_COMPONENT(CategorySlot, 0)

void CategorySlot::OnStart() {
  UISlot::OnStart();
  // Covers a group set in the scene data, for which SetSlot was not called.
  if (group && icon) ShowIcon();
  if (engine::UIImage* light = highlight.Get()) light->object().SetActive(false);
}

void CategorySlot::OnFrame() {
  UISlot::OnFrame();
  if (engine::UIImage* light = highlight.Get()) {
    const bool lit = selected || key_hover;
    // Switches the object only when the state differs, not every frame.
    if (light->object().IsActiveSelf() != lit) light->object().SetActive(lit);
  }
}

void CategorySlot::SetSlot(const GroupData* slot_group) {
  group = slot_group;
  ShowIcon();
  object().SetActive(true);
}

void CategorySlot::ShowIcon() {
  engine::UIImage* image = icon.Get();
  if (!image) return;
  image->SetSprite(group ? group->icon.ptr : nullptr);
  image->object().SetActive(group && group->icon);
}

}  // namespace tw
