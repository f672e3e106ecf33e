#pragma once
// The optional gamepad integration: fills the gamepad hooks of the PlayerControls on the same
// object from the engine's gamepad state and switches gamepad mode on and off.
//
// Sticks are read with a radial dead zone and y pointing up (SDL's sticks point down). The
// menu hook turns the left stick into one pulse per push, snapped to its main direction, and
// the d-pad hook gives one pulse per button press, so holding either never repeats. Gamepad
// mode follows the device last used: a pad button or a pushed stick turns it on; the mouse or a
// touch turns it off (keys do not, since the arrows act as the look stick in gamepad mode).
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/GamepadNames.h"
#include "engine/input/InputFields.h"

namespace tw {

class PlayerControls;

class PlayerControlsGamepad : public engine::Component {
 public:
  using PadButton = engine::PadButton;

  int pad_index = -1;  // gamepad slot; -1 for the slot numbered like the player
  float dead_zone = 0.2f;
  bool auto_switch = true;  // false: gamepad mode whenever the pad is connected
  PadButton action_button = PadButton::A;
  PadButton attack_button = PadButton::X;
  PadButton jump_button = PadButton::RightShoulder;
  PadButton craft_button = PadButton::Back;
  PadButton use_button = PadButton::Y;
  PadButton accept_button = PadButton::A;
  PadButton cancel_button = PadButton::B;
  PadButton pause_button = PadButton::Start;

  int PadSlot() const;
  glm::vec2 Move() const;      // left stick
  glm::vec2 Freelook() const;  // right stick
  glm::vec2 Camera() const;    // x: right trigger minus left trigger
  glm::vec2 Dpad() const;
  glm::vec2 Menu();
  bool Pressed(PadButton button) const;  // went down this frame
  bool Held(PadButton button) const;

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("pad_index", &PlayerControlsGamepad::pad_index, {0, 15})
        .Field("dead_zone", &PlayerControlsGamepad::dead_zone, {0, 1})
        .Field("auto_switch", &PlayerControlsGamepad::auto_switch)
        .Field("action_button", &PlayerControlsGamepad::action_button)
        .Field("attack_button", &PlayerControlsGamepad::attack_button)
        .Field("jump_button", &PlayerControlsGamepad::jump_button)
        .Field("craft_button", &PlayerControlsGamepad::craft_button)
        .Field("use_button", &PlayerControlsGamepad::use_button)
        .Field("accept_button", &PlayerControlsGamepad::accept_button)
        .Field("cancel_button", &PlayerControlsGamepad::cancel_button)
        .Field("pause_button", &PlayerControlsGamepad::pause_button);
  }

 private:
  glm::vec2 Stick(engine::PadAxis x, engine::PadAxis y) const;
  bool PadActive() const;
  void Link();
  void Unlink();

  engine::Ref<PlayerControls> controls_;
  bool menu_latched_ = false;
  int64_t menu_frame_ = -1;
  glm::vec2 menu_pulse_{0.0f};
};

}  // namespace tw
