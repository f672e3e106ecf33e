#pragma once
// One device event in the engine's own terms. Real devices (SDL events), replay files and
// tests all reach the input state through these, so a recording of them replays the same run.
// Beside the devices, a Command carries one line for the game's console (a replay's console
// line), so a replay can run commands on the frames it names.
#include <string>

#include <glm/vec2.hpp>

#include "engine/input/GamepadNames.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace tw::engine {

struct InputEvent {
  enum class Kind { Key, MouseButton, Pointer, Scroll, Touch, PadButton, PadAxis, Text, Command };

  Kind kind = Kind::Key;
  bool down = false;                // Key, MouseButton, PadButton
  KeyCode key = KeyCode::None;      // Key
  bool repeat = false;              // Key: the keyboard's auto-repeat of a held key (text input only)
  int button = 0;                   // MouseButton: 0 left, 1 right, 2 middle, 3 and 4 the side buttons
  bool has_position = false;        // MouseButton: moves the pointer there first
  glm::vec2 position{0.0f};         // MouseButton, Pointer, Touch: window pixels from the top-left
  bool has_delta = false;           // Pointer: relative motion differs from the position change
  glm::vec2 delta{0.0f};            //   (a locked pointer moves without changing its position)
  float scroll = 0.0f;              // Scroll: wheel steps, positive away from the user
  int touch = 0;                    // Touch: finger index
  TouchPhase phase = TouchPhase::Began;  // Touch: Began, Moved or Ended
  int pad = 0;                      // PadButton, PadAxis: gamepad slot
  PadButton pad_button = PadButton::None;
  PadAxis pad_axis = PadAxis::None;
  float value = 0.0f;               // PadAxis: -1..1 for sticks, 0..1 for triggers
  std::string text;                 // Text: typed characters, UTF-8; Command: the command line

  static InputEvent KeyEvent(KeyCode k, bool is_down);
  static InputEvent KeyRepeat(KeyCode k);
  static InputEvent Mouse(int mouse_button, bool is_down);
  static InputEvent Mouse(int mouse_button, bool is_down, glm::vec2 at);
  static InputEvent PointerTo(glm::vec2 at);
  static InputEvent PointerMotion(glm::vec2 at, glm::vec2 moved);
  static InputEvent ScrollBy(float steps);
  static InputEvent TouchEvent(int finger, TouchPhase touch_phase, glm::vec2 at);
  static InputEvent Pad(int slot, PadButton b, bool is_down);
  static InputEvent Axis(int slot, PadAxis a, float axis_value);
  static InputEvent Typed(std::string utf8);
  static InputEvent Command(std::string line);

  friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

}  // namespace tw::engine
