#pragma once
// The root of a widget tree: a screen-space layer drawn over the 3D view. Layouts are made for
// a reference resolution; the canvas scales them to the screen (1.5 at 1920x1080 for a 1280x720
// layout), blending between fitting the width and the height as match_width_or_height says
// (0 width, 1 height, in between on a log scale so both count alike). Its rectangle is the
// whole screen in canvas units, whatever its own UIRect says.
//
// Canvases are drawn in sort_order (then creation order), each tree depth first with later
// siblings on top.
#include <glm/vec2.hpp>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIRect.h"

namespace tw::engine {

class Camera;

class UICanvas : public Component {
 public:
  glm::vec2 reference_resolution{1280.0f, 720.0f};
  float match_width_or_height = 0.5f;
  int sort_order = 0;
  // The camera the game draws from; a screen-space canvas needs none to lay out, but offers it
  // to code that maps world points onto the interface.
  Ref<Camera> camera;

  // The player's interface scale, times every canvas's own fit (1: the layout's size). Glyphs are
  // rasterised and image edges snapped at the final size, so every scale is as crisp as 1.
  static constexpr float kMinInterfaceScale = 0.5f;
  static constexpr float kMaxInterfaceScale = 2.0f;
  static void SetInterfaceScale(float scale);  // clamped to the range above
  static float InterfaceScale();

  // Screen pixels per canvas unit on a screen of that size.
  float ScaleFactor(glm::ivec2 screen) const;
  float ScaleFactor() const { return ScaleFactor(ScreenSize()); }
  glm::vec2 CanvasSize() const;  // the screen in canvas units
  glm::vec2 ScreenToCanvas(glm::vec2 screen_point) const;
  glm::vec2 CanvasToScreen(glm::vec2 canvas_point) const;

  // The size of the screen the interface is drawn on: the render viewport, else the input
  // service's screen, else the layout's reference of 1280x720.
  static glm::ivec2 ScreenSize();
  // The canvas an object is drawn on: the outermost canvas among it and its parents.
  static UICanvas* Of(const Object& object);

  // The service knows the active canvases only: raycasts and drawing skip the rest unseen.
  void OnActivate() override;
  void OnFrame() override;
  void OnDeactivate() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("reference_resolution", &UICanvas::reference_resolution, {1, 16384})
        .Field("match_width_or_height", &UICanvas::match_width_or_height, {0, 1})
        .Field("sort_order", &UICanvas::sort_order);
  }
};

}  // namespace tw::engine
