#pragma once
// A push-button: a left click (press and release on it) fires onClick while it is interactable.
// It tints its target graphic (the graphic on its object unless set) by state, so a press
// shows under the finger.
#include "engine/assets/Field.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIGraphic.h"

namespace tw::engine {

class UIButton : public Component {
 public:
  bool interactable = true;
  Ref<UIGraphic> target_graphic;
  Color normal_color{1.0f, 1.0f, 1.0f, 1.0f};
  Color highlighted_color{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressed_color{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabled_color{0.78f, 0.78f, 0.78f, 0.5f};

  Event<> onClick;

  // Kept by the pointer dispatch.
  bool hovered = false;
  bool pressed = false;

  // What a click does; also for code and tests that press it directly.
  void Click();
  // Every group above lets it react and it is itself interactable.
  bool IsInteractable() const;

  void OnCreate() override;
  void OnFrame() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("interactable", &UIButton::interactable)
        .Field("target_graphic", &UIButton::target_graphic)
        .Field("normal_color", &UIButton::normal_color)
        .Field("highlighted_color", &UIButton::highlighted_color)
        .Field("pressed_color", &UIButton::pressed_color)
        .Field("disabled_color", &UIButton::disabled_color);
  }
};

}  // namespace tw::engine
