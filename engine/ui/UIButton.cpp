/*
 * Decides whether a button may react, fires its click, and each frame writes the matching state
 * colour into the target graphic's tint.
 */
#include "engine/ui/UIButton.h"

#include "engine/core/Object.h"
#include "engine/ui/UIGroup.h"

namespace tw::engine {

TW_REGISTER_COMPONENT(UIButton, 0)

void UIButton::OnCreate() {
  if (!target_graphic) target_graphic = GetComponent<UIGraphic>();
}

bool UIButton::IsInteractable() const {
  if (!interactable || !IsActiveAndEnabled()) return false;
  for (const Transform* t = &transform(); t; t = t->parent()) {
    const UIGroup* g = t->object().GetComponent<UIGroup>();
    if (g && g->IsEnabled() && !g->interactable) return false;
    // Tested after the group's own flag, so a group that ignores its parents can still block the
    // button itself.
    if (g && g->IsEnabled() && g->ignore_parent_groups) break;
  }
  return true;
}

void UIButton::Click() {
  if (IsInteractable()) onClick.Invoke();
}

void UIButton::OnFrame() {
  UIGraphic* g = target_graphic.Get();
  if (!g) return;
  // Being disabled wins over pressed, and pressed over hovered.
  if (!IsInteractable()) g->tint = disabled_color;
  else if (pressed) g->tint = pressed_color;
  else if (hovered) g->tint = highlighted_color;
  else g->tint = normal_color;
}

}  // namespace tw::engine
