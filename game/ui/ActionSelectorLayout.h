#pragma once
// Where the action menus and the progress ring put their widgets: the buttons of a menu on an arc
// opening from the menu's point (upwards unless turned), and a widget pinned over a point of the
// world. Both work in the units of the ring's parent: canvas units on a canvas of its own, the
// layer's own units under a HUD layer scaled to fit (HudFit).
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace tw::engine {
class UIRect;
}  // namespace tw::engine

namespace tw {

// Where a ring is pinned: its parent's rectangle, in the parent's own units from its top-left.
struct RingSpace {
  glm::vec2 size{1280.0f, 720.0f};  // the parent's rectangle, in its own units
  glm::vec2 origin{0.0f};           // the screen point of its top-left
  glm::vec2 pixels{1.0f};           // screen pixels per unit

  // False when the ring is on no canvas.
  static bool Of(const engine::UIRect& ring, RingSpace& out);
  glm::vec2 FromScreen(glm::vec2 screen) const { return (screen - origin) / pixels; }
  glm::vec2 ToScreen(glm::vec2 point) const { return origin + point * pixels; }
};

struct RadialLayout {
  float radius = 92.0f;   // from the arc's centre to each button's centre
  float spread = 60.0f;   // degrees between neighbours
  float max_arc = 300.0f;  // degrees the whole arc may span; more buttons sit closer
  float lift = 0.0f;      // the arc's centre sits this far above the menu's point
  float margin = 8.0f;    // kept between a button and the screen's edge
  float direction = 0.0f;  // degrees clockwise from up the arc opens towards: 90 right, -90 left, 180 down

  // Offsets (y downwards) of count buttons from the menu's point: one straight along the
  // direction, more spread symmetrically about it, in reading order (left to right for an arc
  // opening up or down, top to bottom for one opening sideways).
  std::vector<glm::vec2> Offsets(int count) const;
};

// Places the active buttons among rects (children of ring) on the layout around ring's point, and
// moves ring's point inwards as far as needed for every button to stay on screen.
// half_size is half a button's size.
void PlaceRadially(engine::UIRect& ring, const std::vector<engine::UIRect*>& buttons, const RadialLayout& layout,
                   glm::vec2 point, glm::vec2 half_size);
// The same with the buttons at given offsets from the point.
void PlaceAtOffsets(engine::UIRect& ring, const std::vector<engine::UIRect*>& buttons,
                    const std::vector<glm::vec2>& offsets, glm::vec2 point, glm::vec2 half_size, float margin);
// Offsets of count buttons in a straight line from the point: the first at `first`, each next
// one `step` further.
std::vector<glm::vec2> LineOffsets(int count, glm::vec2 first, glm::vec2 step);
// The menu's point after that inward move, for buttons at those offsets in an area of that size.
glm::vec2 KeepOnCanvas(const std::vector<glm::vec2>& offsets, glm::vec2 point, glm::vec2 half_size,
                       glm::vec2 area_size, float margin);

// The canvas point of a world point as the game's camera sees it, or none when it is behind the
// camera or there is no camera.
bool WorldToCanvas(const engine::UIRect& on_canvas, glm::vec3 world, glm::vec2* canvas_point);

}  // namespace tw
