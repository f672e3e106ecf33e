/*
 * Turns a bar to the camera each frame, fills it with its target's share of hit points and shows
 * it only below kFullFill. The target must be set before the first frame, as a bar without a
 * living target destroys its own object.
 */
#include "game/ui/HPBar.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/controls/TheCamera.h"
#include "game/ui/ActionSelectorLayout.h"
#include "game/world/Destructible.h"

namespace tw {

// After the destructibles (0), so a hit of this frame shows in this frame.
TW_REGISTER_COMPONENT(HPBar, 10)

void HPBar::OnCreate() { canvas_group = object().GetComponentInChildren<engine::UIGroup>(true); }

void HPBar::OnStart() {
  if (engine::UIImage* f = fill.Get()) f->fill_amount = 1.0f;
  if (engine::UIGroup* group = canvas_group.Get()) group->alpha = 0.0f;
}

void HPBar::OnFrame() {
  if (const TheCamera* camera = TheCamera::Get())
    transform().SetRotation(engine::Transform::LookRotation(camera->GetFacingFront(), glm::vec3(0.0f, 1.0f, 0.0f)));
  const Destructible* d = target.Get();
  if (!d || d->IsDead()) {
    runtime().Destroy(object());
    return;
  }
  // 30 of 40 points give 0.75 and show the bar; 40 of 40 give 1.0 and hide it. A maximum of 0
  // gives 0 instead of a division by zero.
  const float value = d->GetMaxHP() > 0 ? static_cast<float>(d->hp) / static_cast<float>(d->GetMaxHP()) : 0.0f;
  if (engine::UIImage* f = fill.Get()) f->fill_amount = value;
  if (engine::UIGroup* group = canvas_group.Get()) group->alpha = value < kFullFill ? 1.0f : 0.0f;
  FollowPoint();
}

void HPBar::FollowPoint() {
  if (!anchor) return;
  glm::vec2 point;
  const bool in_view = WorldToCanvas(*anchor, transform().GetPosition(), &point);
  if (anchor->object().IsActiveSelf() != in_view) anchor->object().SetActive(in_view);
  if (!in_view) return;
  // With both anchors at zero, the canvas point serves directly as the offset.
  anchor->anchor_min = anchor->anchor_max = glm::vec2(0.0f);
  anchor->anchored_position = point;
}

}  // namespace tw
