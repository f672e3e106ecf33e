#include "game/ui/ActionSelectorLayout.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIRect.h"
#include "game/controls/TheCamera.h"

namespace tw {

std::vector<glm::vec2> RadialLayout::Offsets(int count) const {
  std::vector<glm::vec2> offsets;
  if (count <= 0) return offsets;
  const float step = count > 1 ? std::min(spread, max_arc / static_cast<float>(count - 1)) : 0.0f;
  const float first = -step * static_cast<float>(count - 1) * 0.5f;
  for (int i = 0; i < count; ++i) {
    const float angle = glm::radians(first + step * static_cast<float>(i));
    offsets.emplace_back(radius * std::sin(angle), -lift - radius * std::cos(angle));
  }
  return offsets;
}

void PlaceRadially(engine::UIRect& ring, const std::vector<engine::UIRect*>& buttons, const RadialLayout& layout,
                   glm::vec2 point, glm::vec2 half_size) {
  const std::vector<glm::vec2> offsets = layout.Offsets(static_cast<int>(buttons.size()));
  glm::vec2 lo(0.0f), hi(0.0f);
  for (size_t i = 0; i < buttons.size(); ++i) {
    engine::UIRect& r = *buttons[i];
    r.anchor_min = r.anchor_max = r.pivot = glm::vec2(0.5f);
    r.anchored_position = offsets[i];
    lo = i == 0 ? offsets[i] - half_size : glm::min(lo, offsets[i] - half_size);
    hi = i == 0 ? offsets[i] + half_size : glm::max(hi, offsets[i] + half_size);
  }
  // A menu at a cell by the screen's edge leans inwards rather than leaving the screen.
  if (const engine::UICanvas* canvas = engine::UICanvas::Of(ring.object()); canvas && !buttons.empty()) {
    const glm::vec2 size = canvas->CanvasSize();
    for (int axis = 0; axis < 2; ++axis) {
      const float low = layout.margin - lo[axis];
      const float high = size[axis] - layout.margin - hi[axis];
      point[axis] = low <= high ? std::clamp(point[axis], low, high) : (low + high) * 0.5f;
    }
  }
  ring.anchor_min = ring.anchor_max = glm::vec2(0.0f);
  ring.pivot = glm::vec2(0.5f);
  ring.size_delta = glm::vec2(0.0f);
  ring.anchored_position = point;
}

bool WorldToCanvas(const engine::UIRect& on_canvas, glm::vec3 world, glm::vec2* canvas_point) {
  const engine::Camera* camera = TheCamera::GetCamera();
  const engine::UICanvas* canvas = engine::UICanvas::Of(on_canvas.object());
  if (!camera || !canvas) return false;
  const glm::vec3 screen = camera->WorldToScreenPoint(world);
  if (screen.z <= camera->near_clip) return false;
  *canvas_point = canvas->ScreenToCanvas(glm::vec2(screen));
  return true;
}

}  // namespace tw
