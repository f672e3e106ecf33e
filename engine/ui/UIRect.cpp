/*
 * Places a widget's rectangle inside its parent's and converts between screen, canvas and widget
 * coordinates. LayoutIn is the pure arithmetic for one level, while the other queries have UITree
 * resolve the object's place in the whole tree on each call.
 */
#include "engine/ui/UIRect.h"

#include "engine/ui/UICanvas.h"
#include "engine/ui/UITree.h"

namespace tw::engine {

TW_REGISTER_COMPONENT(UIRect, 0)

void UIRect::Stretch() {
  anchor_min = {0.0f, 0.0f};
  anchor_max = {1.0f, 1.0f};
  anchored_position = {0.0f, 0.0f};
  size_delta = {0.0f, 0.0f};
}

Rect2 UIRect::LayoutIn(const Rect2& parent, glm::vec2* pivot_point) const {
  const glm::vec2 span = parent.Size();
  const glm::vec2 amin = parent.min + anchor_min * span;
  const glm::vec2 amax = parent.min + anchor_max * span;
  // size_delta adds to the anchored span: in a parent 200 wide with anchors 0 and 1, a pivot of
  // 0.5 and no offset, -20 gives a width of 180, from 10 to 190. With equal anchors it is the size
  // itself.
  const glm::vec2 size = (amax - amin) + size_delta;
  const glm::vec2 at = amin + (amax - amin) * pivot + anchored_position;
  if (pivot_point) *pivot_point = at;
  const glm::vec2 min = at - size * pivot;
  return {min, min + size};
}

Rect2 UIRect::GetCanvasRect() const {
  UINode node;
  if (!UITree::Resolve(object(), UICanvas::ScreenSize(), node)) return {};
  return node.CanvasRect();
}

Rect2 UIRect::GetScreenRect() const {
  const glm::ivec2 screen = UICanvas::ScreenSize();
  UINode node;
  if (!UITree::Resolve(object(), screen, node)) return {};
  // Relies on Resolve succeeding only under a canvas, since Of returns null elsewhere. Both use
  // the same screen size, so the scale matches the layout.
  const float s = UICanvas::Of(object())->ScaleFactor(screen);
  const Rect2 r = node.CanvasRect();
  return {r.min * s, r.max * s};
}

glm::vec2 UIRect::ScreenToLocal(glm::vec2 screen_point) const {
  const glm::ivec2 screen = UICanvas::ScreenSize();
  UINode node;
  // An object that can't be resolved gets its screen point back unchanged.
  if (!UITree::Resolve(object(), screen, node)) return screen_point;
  const float s = UICanvas::Of(object())->ScaleFactor(screen);
  const glm::vec2 local = node.FromCanvas(screen_point / s);
  // Recovers the pivot from the laid-out rectangle, so the result is measured from the pivot, not
  // from the top-left corner.
  const glm::vec2 pivot_point = node.local.min + node.local.Size() * pivot;
  return local - pivot_point;
}

}  // namespace tw::engine
