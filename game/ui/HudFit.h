#pragma once
// Keeps a layer of the HUD on the screen at every interface scale and window shape. The HUD is
// laid out for a canvas of at least `min_size` units (its widest row, the inventory bar with the
// craft button, and its tallest column, the equipment with the clock above it); when the
// player's interface scale or the window's shape leaves the canvas smaller than that, the layer
// is laid out at `min_size` (or the canvas, where that is larger) and drawn scaled down to fill
// the screen exactly. So the HUD grows with the interface scale only as far as it fits, and
// widgets pinned to the edges stay at the edges.
//
// A screen held upright (taller than wide) is laid out for `portrait_min_size` instead, 720 units
// across as a phone's width is, and the widgets with a PortraitRect move to their upright places:
// at 1280 units across the HUD would be drawn at a third of its size there.
//
// It sits on each full-screen layer of the HUD (the gameplay tab, the pause button's layer), whose
// rectangles it owns: anchored to the whole canvas, turned about their top-left corner.
#include <glm/vec2.hpp>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"

namespace tw {

class HudFit : public engine::Component {
 public:
  glm::vec2 min_size{1280.0f, 720.0f};
  glm::vec2 portrait_min_size{720.0f, 1280.0f};

  // The layer's scale on a canvas of that size: 1 when the canvas holds min_size, else the
  // largest that fits it in.
  static float FitScale(glm::vec2 canvas_size, glm::vec2 min_size);
  float GetScale() const { return scale_; }
  bool IsPortrait() const { return portrait_; }

  void Fit();

  void OnCreate() override;
  void OnFrame() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("min_size", &HudFit::min_size, {1, 16384}).Field("portrait_min_size", &HudFit::portrait_min_size, {1, 16384});
  }

 private:
  float scale_ = 1.0f;
  bool portrait_ = false;
};

}  // namespace tw
