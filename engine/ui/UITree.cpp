/*
 * Computes a node for each widget by starting from its parent's node and changing what the widget
 * adds: its rectangle in the parent's space, the scale and offset that map this space to canvas
 * units, and the group state. Walk does this from the root down for a whole canvas, while Resolve
 * repeats it along one chain of parents.
 */
#include "engine/ui/UITree.h"

#include <algorithm>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIGridLayout.h"
#include "engine/ui/UIGroup.h"

namespace tw::engine {

namespace {

// Expects the node to hold the parent's values still. A group at 0.5 inside another at 0.5 gives
// 0.25, or 0.5 if it ignores its parent groups.
void ApplyGroup(UINode& node, const Object& object) {
  if (const UIGroup* g = object.GetComponent<UIGroup>(); g && g->IsEnabled()) {
    const float a = std::clamp(g->alpha, 0.0f, 1.0f);
    if (g->ignore_parent_groups) {
      node.alpha = a;
      node.blocks_raycasts = g->blocks_raycasts;
      node.interactable = g->interactable;
      return;
    }
    node.alpha *= a;
    node.blocks_raycasts = node.blocks_raycasts && g->blocks_raycasts;
    node.interactable = node.interactable && g->interactable;
  }
}

void WalkChildren(const UINode& parent, const std::function<bool(const UINode&)>& visit) {
  for (Transform* t : parent.object->transform.children()) {
    Object& child = t->object();
    // An inactive child is skipped with everything below it.
    if (!child.IsActiveSelf() || child.IsDestroying()) continue;
    UINode node = UITree::Child(parent, child);
    if (visit(node)) WalkChildren(node, visit);
  }
}

// The cell of a grid child: its place among the parent's active children.
bool GridCell(const Object& parent, const Object& child, const Rect2& area, Rect2& cell) {
  const UIGridLayout* grid = parent.GetComponent<UIGridLayout>();
  if (!grid || !grid->IsEnabled()) return false;
  // Counts only the active siblings before the child, so a hidden one leaves no gap: with the
  // second of three hidden, the third gets index 1.
  int index = 0;
  for (const Transform* t : parent.transform.children()) {
    if (&t->object() == &child) break;
    if (t->object().IsActiveSelf()) ++index;
  }
  cell = grid->CellRect(area, index);
  return true;
}

}  // namespace

UINode UITree::Root(const UICanvas& canvas, glm::ivec2 screen) {
  UINode node;
  node.object = &canvas.object();
  // A 1920 by 1080 screen at a scale factor of 2 is laid out as 960 by 540 units.
  node.local = {{0.0f, 0.0f}, glm::vec2(screen) / canvas.ScaleFactor(screen)};
  ApplyGroup(node, canvas.object());
  return node;
}

UINode UITree::Child(const UINode& parent, Object& child) {
  UINode node = parent;
  node.object = &child;
  const UIRect* r = child.GetComponent<UIRect>();
  Rect2 cell;
  glm::vec2 pivot_point(0.0f);
  bool placed = true;
  // The grid takes precedence over the child's own UIRect, which then supplies only the pivot.
  if (GridCell(*parent.object, child, parent.local, cell)) {
    node.local = cell;
    pivot_point = cell.min + cell.Size() * (r ? r->pivot : glm::vec2(0.5f));
  } else if (r) {
    node.local = r->LayoutIn(parent.local, &pivot_point);
  } else {
    placed = false;  // fills the parent, unscaled
  }
  if (placed) {
    const glm::vec3 s = child.transform.GetLocalScale();
    const glm::vec2 k(s.x, s.y);
    // Scaling about the pivot: q -> pivot + k (q - pivot), then the parent's mapping.
    node.scale = parent.scale * k;
    // Keeps the pivot in place: with an unscaled parent, pivot 100 and k 2, the offset is 100 -
    // 200 = -100, so 100 maps to 100 and 150 to 200.
    node.offset = parent.scale * (pivot_point - k * pivot_point) + parent.offset;
  }
  ApplyGroup(node, child);
  return node;
}

// Leaves out untouched when it returns false. The canvas's own object has an empty chain and gets
// the root node.
bool UITree::Resolve(const Object& object, glm::ivec2 screen, UINode& out) {
  UICanvas* canvas = UICanvas::Of(object);
  if (!canvas) return false;
  std::vector<Object*> chain;
  for (const Object* o = &object; o && o != &canvas->object(); o = o->parent()) chain.push_back(const_cast<Object*>(o));
  UINode node = Root(*canvas, screen);
  // The chain was gathered from the object upwards, so it is run backwards to have each parent's
  // node ready before its child's.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) node = Child(node, **it);
  out = node;
  return true;
}

void UITree::Walk(const UICanvas& canvas, glm::ivec2 screen, const std::function<bool(const UINode&)>& visit) {
  UINode root = Root(canvas, screen);
  if (visit(root)) WalkChildren(root, visit);
}

}  // namespace tw::engine
