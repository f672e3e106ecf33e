#include "game/ui/HudFit.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIRect.h"
#include "game/ui/PortraitRect.h"

namespace tw {

// Before the widgets that read where they stand (the item menu, the tooltip, the panels).
TW_REGISTER_COMPONENT(HudFit, -1000)

float HudFit::FitScale(glm::vec2 canvas_size, glm::vec2 min_size) {
  const glm::vec2 need = glm::max(min_size, glm::vec2(1.0f));
  return std::min({1.0f, canvas_size.x / need.x, canvas_size.y / need.y});
}

void HudFit::Fit() {
  const engine::UICanvas* canvas = engine::UICanvas::Of(object());
  engine::UIRect* rect = GetComponent<engine::UIRect>();
  if (!canvas || !rect) return;
  const glm::vec2 canvas_size = canvas->CanvasSize();
  const bool portrait = canvas_size.y > canvas_size.x;
  if (portrait != portrait_) {
    portrait_ = portrait;
    // Hidden panels too: they show where the screen is now.
    for (PortraitRect* widget : object().GetComponentsInChildren<PortraitRect>(true)) widget->Apply(portrait);
  }
  const float s = FitScale(canvas_size, portrait ? portrait_min_size : min_size);
  scale_ = s;
  // Laid out on canvas / s units from the top-left, then scaled by s about it: the whole screen.
  rect->anchor_min = glm::vec2(0.0f);
  rect->anchor_max = glm::vec2(1.0f);
  rect->pivot = glm::vec2(0.0f);
  rect->anchored_position = glm::vec2(0.0f);
  rect->size_delta = canvas_size / s - canvas_size;
  const glm::vec3 scale(s, s, 1.0f);
  if (transform().GetLocalScale() != scale) transform().SetLocalScale(scale);
}

void HudFit::OnCreate() { Fit(); }

void HudFit::OnFrame() { Fit(); }

}  // namespace tw
