#pragma once
// Lays out widget trees: the root node of a canvas, a child from its parent, any object by the
// chain from its canvas, and a walk over a whole canvas in drawing order.
#include <functional>

#include <glm/vec2.hpp>

#include "engine/ui/UINode.h"

namespace tw::engine {

class UICanvas;

class UITree {
 public:
  // The canvas's own node: the whole screen, in canvas units.
  static UINode Root(const UICanvas& canvas, glm::ivec2 screen);
  static UINode Child(const UINode& parent, Object& child);
  // The node of an object on its canvas; false when the object is on no canvas.
  static bool Resolve(const Object& object, glm::ivec2 screen, UINode& out);

  // Every active object of the canvas, parents before children, siblings in order (the order
  // they are drawn in). The visitor returns false to skip the node's children.
  static void Walk(const UICanvas& canvas, glm::ivec2 screen, const std::function<bool(const UINode&)>& visit);
};

}  // namespace tw::engine
