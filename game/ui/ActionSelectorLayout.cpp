/*
 * Does the geometry of the action menus: where a world point falls on the canvas, how buttons
 * spread around it, and how far the group must shift to stay on screen. Offsets are relative to
 * the ring's point, with y growing downwards, and are computed before anything is moved.
 * PlaceAtOffsets then writes them to the buttons and pins the ring at the corrected point.
 */
#include "game/ui/ActionSelectorLayout.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UITree.h"
#include "game/controls/TheCamera.h"

namespace tw {

// Measures the ring's parent, because the ring is positioned inside it. On false the output is
// left as it was.
bool RingSpace::Of(const engine::UIRect& ring, RingSpace& out) {
  const engine::Object* parent = ring.object().parent();
  const engine::UICanvas* canvas = engine::UICanvas::Of(ring.object());
  if (!parent || !canvas) return false;
  const glm::ivec2 screen = engine::UICanvas::ScreenSize();
  engine::UINode node;
  if (!engine::UITree::Resolve(*parent, screen, node)) return false;
  const float s = canvas->ScaleFactor(screen);
  out.size = node.local.Size();
  out.origin = node.ToCanvas(node.local.min) * s;
  out.pixels = node.scale * s;
  return true;
}

std::vector<glm::vec2> RadialLayout::Offsets(int count) const {
  std::vector<glm::vec2> offsets;
  if (count <= 0) return offsets;
  // The spread shrinks when the arc would grow too long: with 60 degrees and a maximum of 300,
  // seven buttons stand 300 / 6 = 50 apart. A single button needs no step, which also avoids
  // dividing by zero.
  const float step = count > 1 ? std::min(spread, max_arc / static_cast<float>(count - 1)) : 0.0f;
  // Centres the arc on the direction: three buttons 60 apart, pointing up, stand at -60, 0 and 60
  // degrees.
  const float first = direction - step * static_cast<float>(count - 1) * 0.5f;
  const float towards = glm::radians(direction);
  const glm::vec2 centre(lift * std::sin(towards), -lift * std::cos(towards));
  for (int i = 0; i < count; ++i) {
    const float angle = glm::radians(first + step * static_cast<float>(i));
    offsets.push_back(centre + glm::vec2(radius * std::sin(angle), -radius * std::cos(angle)));
  }
  // Clockwise runs right to left along an arc opening downwards and bottom to top along one
  // opening to the left; the menu reads left to right, then top to bottom.
  const bool upright = std::abs(std::cos(towards)) >= std::abs(std::sin(towards));
  // Mostly vertical directions are ordered by x, mostly sideways ones by y.
  const int axis = upright ? 0 : 1;
  if (offsets.front()[axis] > offsets.back()[axis]) std::reverse(offsets.begin(), offsets.end());
  return offsets;
}

glm::vec2 KeepOnCanvas(const std::vector<glm::vec2>& offsets, glm::vec2 point, glm::vec2 half_size,
                       glm::vec2 area_size, float margin) {
  if (offsets.empty()) return point;
  glm::vec2 lo = offsets[0] - half_size, hi = offsets[0] + half_size;
  for (const glm::vec2& o : offsets) {
    lo = glm::min(lo, o - half_size);
    hi = glm::max(hi, o + half_size);
  }
  for (int axis = 0; axis < 2; ++axis) {
    // The lowest point that keeps the group's near edge inside the margin. A button of half size
    // 38 at offset -92 reaches to -130, so a margin of 8 needs the point at 138 or more.
    const float low = margin - lo[axis];
    const float high = area_size[axis] - margin - hi[axis];
    // When the group is larger than the area, low exceeds high; the midpoint then makes it stick
    // out equally on both sides.
    point[axis] = low <= high ? std::clamp(point[axis], low, high) : (low + high) * 0.5f;
  }
  return point;
}

void PlaceRadially(engine::UIRect& ring, const std::vector<engine::UIRect*>& buttons, const RadialLayout& layout,
                   glm::vec2 point, glm::vec2 half_size) {
  PlaceAtOffsets(ring, buttons, layout.Offsets(static_cast<int>(buttons.size())), point, half_size, layout.margin);
}

void PlaceAtOffsets(engine::UIRect& ring, const std::vector<engine::UIRect*>& buttons,
                    const std::vector<glm::vec2>& offsets, glm::vec2 point, glm::vec2 half_size, float margin) {
  for (size_t i = 0; i < buttons.size() && i < offsets.size(); ++i) {
    engine::UIRect& r = *buttons[i];
    // Centred anchors and pivot make each offset run from the ring's centre to the button's
    // centre.
    r.anchor_min = r.anchor_max = r.pivot = glm::vec2(0.5f);
    r.anchored_position = offsets[i];
  }
  // A menu at a cell by the screen's edge leans inwards rather than leaving the screen.
  if (RingSpace space; !buttons.empty() && RingSpace::Of(ring, space))
    point = KeepOnCanvas(offsets, point, half_size, space.size, margin);
  ring.anchor_min = ring.anchor_max = glm::vec2(0.0f);
  ring.pivot = glm::vec2(0.5f);
  // A ring without size has its centre exactly on the point, so the offsets hold unchanged.
  ring.size_delta = glm::vec2(0.0f);
  ring.anchored_position = point;
}

// A count of zero or less gives an empty list.
std::vector<glm::vec2> LineOffsets(int count, glm::vec2 first, glm::vec2 step) {
  std::vector<glm::vec2> offsets;
  for (int i = 0; i < count; ++i) offsets.push_back(first + step * static_cast<float>(i));
  return offsets;
}

bool WorldToCanvas(const engine::UIRect& on_canvas, glm::vec3 world, glm::vec2* canvas_point) {
  const engine::Camera* camera = TheCamera::GetCamera();
  const engine::UICanvas* canvas = engine::UICanvas::Of(on_canvas.object());
  if (!camera || !canvas) return false;
  const glm::vec3 screen = camera->WorldToScreenPoint(world);
  // A point behind the camera or nearer than its near plane has no usable screen position. The
  // output stays unset on false, so callers must check the result before reading it.
  if (screen.z <= camera->near_clip) return false;
  *canvas_point = canvas->ScreenToCanvas(glm::vec2(screen));
  return true;
}

}  // namespace tw
