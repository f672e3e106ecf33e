#pragma once
// One object of a widget tree as laid out now: its rectangle, the scale it is drawn at, and
// what the groups above it say (opacity, pointer blocking, interactable).
#include <glm/vec2.hpp>

#include "engine/ui/UIRect.h"

namespace tw::engine {

class Object;
class UICanvas;

struct UINode {
  Object* object = nullptr;
  Rect2 local;                // the rectangle in its own units, before scales
  glm::vec2 scale{1.0f};      // canvas units per own unit
  glm::vec2 offset{0.0f};     // canvas point = local point * scale + offset
  float alpha = 1.0f;
  bool blocks_raycasts = true;
  bool interactable = true;

  glm::vec2 ToCanvas(glm::vec2 p) const { return p * scale + offset; }
  // A widget scaled to nothing maps every point onto its pivot.
  glm::vec2 FromCanvas(glm::vec2 p) const {
    return {scale.x != 0.0f ? (p.x - offset.x) / scale.x : 0.0f, scale.y != 0.0f ? (p.y - offset.y) / scale.y : 0.0f};
  }
  Rect2 CanvasRect() const { return {ToCanvas(local.min), ToCanvas(local.max)}; }
};

// Widgets at or below this opacity are neither drawn nor hit by the pointer.
inline constexpr float kInvisibleAlpha = 0.001f;

}  // namespace tw::engine
