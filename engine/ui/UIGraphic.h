#pragma once
// Base of the widgets that draw (images, texts). A graphic draws in its object's rectangle, in
// its colour times the opacity of the groups above it, and takes the pointer unless
// raycast_target is off.
#include "engine/assets/Field.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/ui/UIRect.h"

namespace tw::engine {

class DrawList2D;

// Where and how a graphic draws this frame.
struct UIDrawArgs {
  Rect2 rect;                   // screen pixels
  glm::vec2 pixels_per_unit{1};  // screen pixels per unit of the widget, on each axis
  float alpha = 1.0f;           // opacity of the groups above
};

class UIGraphic : public Component {
 public:
  Color color;
  bool raycast_target = true;
  // Optional: its colour tints the widget (interface-wide looks set by the game).
  Media<Material> material;
  // Set by code (a button's state tint); multiplies the colour, never saved in layouts.
  Color tint;

  // The colour drawn, straight alpha.
  glm::vec4 DrawColor(float alpha) const;
  virtual void Build(DrawList2D& list, const UIDrawArgs& args) const = 0;

  template <class F>
  static void Describe(F& f) {
    f.Field("color", &UIGraphic::color)
        .Field("raycast_target", &UIGraphic::raycast_target)
        .Field("material", &UIGraphic::material);
  }
};

}  // namespace tw::engine
