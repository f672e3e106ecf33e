/*
 * Builds InputEvents, with one factory for each shape of event that sets the fields its kind uses.
 * The others keep their defaults, so two events built alike compare equal under the memberwise
 * operator==. Nothing is checked or clamped here; that is left to Input::Apply.
 */
#include "engine/input/InputEvent.h"

namespace tw::engine {

InputEvent InputEvent::KeyEvent(KeyCode k, bool is_down) {
  InputEvent e;
  e.kind = Kind::Key;
  e.key = k;
  e.down = is_down;
  return e;
}

InputEvent InputEvent::KeyRepeat(KeyCode k) {
  // Counts as a press, so a text field receives the key, while the repeat flag keeps it out of the
  // key state.
  InputEvent e = KeyEvent(k, true);
  e.repeat = true;
  return e;
}

InputEvent InputEvent::Mouse(int mouse_button, bool is_down) {
  InputEvent e;
  e.kind = Kind::MouseButton;
  e.button = mouse_button;
  e.down = is_down;
  return e;
}

InputEvent InputEvent::Mouse(int mouse_button, bool is_down, glm::vec2 at) {
  InputEvent e = Mouse(mouse_button, is_down);
  // The flag tells a click at (0, 0) from a click that leaves the pointer where it is.
  e.has_position = true;
  e.position = at;
  return e;
}

InputEvent InputEvent::PointerTo(glm::vec2 at) {
  // has_delta stays false, so the motion is worked out from the change of position.
  InputEvent e;
  e.kind = Kind::Pointer;
  e.position = at;
  return e;
}

InputEvent InputEvent::PointerMotion(glm::vec2 at, glm::vec2 moved) {
  InputEvent e = PointerTo(at);
  e.has_delta = true;
  e.delta = moved;
  return e;
}

InputEvent InputEvent::ScrollBy(float steps) {
  InputEvent e;
  e.kind = Kind::Scroll;
  e.scroll = steps;
  return e;
}

InputEvent InputEvent::TouchEvent(int finger, TouchPhase touch_phase, glm::vec2 at) {
  InputEvent e;
  e.kind = Kind::Touch;
  e.touch = finger;
  e.phase = touch_phase;
  e.position = at;
  return e;
}

InputEvent InputEvent::Pad(int slot, PadButton b, bool is_down) {
  InputEvent e;
  e.kind = Kind::PadButton;
  e.pad = slot;
  e.pad_button = b;
  e.down = is_down;
  return e;
}

InputEvent InputEvent::Axis(int slot, PadAxis a, float axis_value) {
  InputEvent e;
  e.kind = Kind::PadAxis;
  e.pad = slot;
  e.pad_axis = a;
  e.value = axis_value;
  return e;
}

InputEvent InputEvent::Typed(std::string utf8) {
  InputEvent e;
  e.kind = Kind::Text;
  e.text = std::move(utf8);
  return e;
}

InputEvent InputEvent::Command(std::string line) {
  InputEvent e;
  e.kind = Kind::Command;
  e.text = std::move(line);
  return e;
}

}  // namespace tw::engine
