#pragma once
// Where a widget sits: a rectangle laid out inside its parent's rectangle. Canvas units, x to
// the right and y downwards from the top-left, as screens count.
//
// The anchors are fractions of the parent's rectangle (0,0 its top-left, 1,1 its bottom-right).
// Equal anchors pin the widget to one point of the parent and size_delta is its size; spread
// anchors stretch it with the parent and size_delta is added to the anchored span. The pivot
// is the widget's own point (fraction of its size) placed at anchored_position from the
// anchor; the object's local scale (x, y) scales the widget and its children about it.
//
// An object without a UIRect fills its parent's rectangle.
#include <glm/vec2.hpp>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"

namespace tw::engine {

// An axis-aligned rectangle: min is the top-left corner, max the bottom-right.
struct Rect2 {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  glm::vec2 Size() const { return max - min; }
  glm::vec2 Center() const { return (min + max) * 0.5f; }
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  friend bool operator==(const Rect2&, const Rect2&) = default;
};

class UIRect : public Component {
 public:
  glm::vec2 anchor_min{0.5f};
  glm::vec2 anchor_max{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchored_position{0.0f};
  glm::vec2 size_delta{100.0f};

  // Fills the parent exactly.
  void Stretch();
  // The rectangle inside a parent rectangle (before this object's own scale), and the point of
  // that parent space the pivot sits on.
  Rect2 LayoutIn(const Rect2& parent, glm::vec2* pivot_point = nullptr) const;

  // As laid out now on its canvas (scales included); empty when the object is on no canvas.
  Rect2 GetCanvasRect() const;
  Rect2 GetScreenRect() const;  // pixels from the top-left of the window
  // A screen point relative to this rectangle's pivot, in its own units (y downwards).
  glm::vec2 ScreenToLocal(glm::vec2 screen_point) const;
  bool ContainsScreenPoint(glm::vec2 screen_point) const { return GetScreenRect().Contains(screen_point); }

  template <class F>
  static void Describe(F& f) {
    f.Field("anchor_min", &UIRect::anchor_min, {-10, 10})
        .Field("anchor_max", &UIRect::anchor_max, {-10, 10})
        .Field("pivot", &UIRect::pivot, {-10, 10})
        .Field("anchored_position", &UIRect::anchored_position, {-1e6, 1e6})
        .Field("size_delta", &UIRect::size_delta, {-1e6, 1e6});
  }
};

}  // namespace tw::engine
