/*
 * Runs the progress circle frame by frame: it first moves the anchor over the object's world
 * position, then sets the fill from either the owner's value or its own timer.
 */
#include "game/ui/ActionProgress.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/ui/ActionSelectorLayout.h"

namespace tw {

TW_REGISTER_COMPONENT(ActionProgress, 0)

void ActionProgress::OnFrame() {
  FollowPoint();
  if (manual) {
    if (fill) fill->fill_amount = std::clamp(manual_value, 0.0f, 1.0f);
    return;
  }
  timer += engine::DeltaTime();
  const float value = duration > 0.0f ? timer / duration : 1.0f;
  if (fill) fill->fill_amount = std::min(value, 1.0f);
  if (value > 1.0f) runtime().Destroy(object());
}

void ActionProgress::FollowPoint() {
  if (!anchor) return;
  glm::vec2 point;
  const bool in_view = WorldToCanvas(*anchor, transform().GetPosition(), &point);
  if (anchor->object().IsActiveSelf() != in_view) anchor->object().SetActive(in_view);
  if (!in_view) return;
  // With both anchors on the parent's zero corner, anchored_position is the canvas point itself.
  anchor->anchor_min = anchor->anchor_max = glm::vec2(0.0f);
  anchor->anchored_position = point;
}

}  // namespace tw
