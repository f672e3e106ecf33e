#pragma once
// The on-screen joystick of a touch screen: a ring where the finger went down and a knob pushed
// the way the finger drags. It fades in while the pointer controls' virtual joystick is active
// (and no construction is being placed) and out otherwise, over a quarter of a second.
//
// It is drawn over the world as a render overlay. Its measures are canvas units: the screen is
// reference_height units tall whatever its pixels, as interface layouts are.
#include <glm/vec2.hpp>

#include "engine/assets/Field.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace tw::engine {
class DrawList2D;
}  // namespace tw::engine

namespace tw {

class JoystickMobile : public engine::Component {
 public:
  // A round widget: its centre and diameter, in canvas units.
  struct Rect {
    glm::vec2 position{0.0f};
    float size = 0.0f;
  };
  // What fades the whole widget in and out.
  struct FadeGroup {
    float alpha = 0.0f;
  };

  // ---- settings
  float reference_height = 720.0f;  // canvas units from the top of the screen to the bottom
  float ring_size = 150.0f;
  float pin_size = 64.0f;
  engine::Color ring_color{1.0f, 1.0f, 1.0f, 0.6f};
  engine::Color base_color{0.08f, 0.1f, 0.12f, 0.22f};  // the disc inside the ring
  engine::Color pin_color{0.97f, 0.96f, 0.92f, 0.9f};

  // ---- the widget
  Rect rect;  // at the canvas point of the joystick's anchor
  Rect pin;   // the knob; position from the widget's centre
  FadeGroup canvas;

  // Canvas units per pixel of the current screen.
  float CanvasScale() const;
  // What the overlay draws this frame, in pixels; nothing while faded out.
  void BuildDrawList(engine::DrawList2D& list) const;

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("reference_height", &JoystickMobile::reference_height, {1, 1e5})
        .Field("ring_size", &JoystickMobile::ring_size, {0, 10000})
        .Field("pin_size", &JoystickMobile::pin_size, {0, 10000})
        .Field("ring_color", &JoystickMobile::ring_color)
        .Field("base_color", &JoystickMobile::base_color)
        .Field("pin_color", &JoystickMobile::pin_color);
  }

  static constexpr float kPinTravel = 50.0f;  // canvas units at full deflection
  static constexpr float kFadeRate = 4.0f;    // opacity per second

 private:
  int overlay_id_ = 0;
};

}  // namespace tw
