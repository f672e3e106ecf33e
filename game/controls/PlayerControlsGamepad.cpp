/*
 * Connects a gamepad to the PlayerControls on the same object. OnCreate fills that component's
 * hooks with small functions that read the pad when asked, and OnFrame decides whether the player
 * is in gamepad mode, which PlayerControls checks before calling the hooks. It runs first, so the
 * mode is settled by the time the record is built. Sticks pass through a shared dead zone, and
 * OnDestroy empties the hooks again.
 */
#include "game/controls/PlayerControlsGamepad.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "game/controls/Bindings.h"
#include "game/controls/PlayerControls.h"

namespace tw {

using engine::Input;
using engine::PadAxis;

// Just before the controls, so a switch of mode counts in the same frame.
TW_REGISTER_COMPONENT(PlayerControlsGamepad, -51)

void PlayerControlsGamepad::OnCreate() {
  controls_ = object().GetComponent<PlayerControls>();
  if (!controls_) {
    spdlog::warn("PlayerControlsGamepad on \"{}\": no PlayerControls on the same object", object().name);
    return;
  }
  // Bindings are applied to player 0 alone; other players keep their component's own buttons.
  if (controls_->player_id == 0) Bindings::Get().ApplyTo(*this);
  Link();
}

void PlayerControlsGamepad::OnDestroy() { Unlink(); }

void PlayerControlsGamepad::Link() {
  PlayerControls& c = *controls_;
  engine::Ref<PlayerControlsGamepad> self(this);
  // Both helpers store a pointer to a member rather than its value, so a button changed later
  // takes effect without linking again. Each hook tests the reference and answers zero or false
  // once this component is gone.
  auto move = [self](glm::vec2 (PlayerControlsGamepad::*read)() const) {
    return [self, read] { return self ? (self.Get()->*read)() : glm::vec2(0.0f); };
  };
  auto press = [self](PadButton PlayerControlsGamepad::*button) {
    return [self, button] { return self && self->Pressed(self.Get()->*button); };
  };
  c.gamepad_move = move(&PlayerControlsGamepad::Move);
  c.gamepad_freelook = move(&PlayerControlsGamepad::Freelook);
  c.gamepad_camera = move(&PlayerControlsGamepad::Camera);
  c.gamepad_dpad = move(&PlayerControlsGamepad::Dpad);
  // Menu changes its latch and so isn't const, which the helper for stick readers requires; it
  // gets its own function.
  c.gamepad_menu = [self] { return self ? self->Menu() : glm::vec2(0.0f); };
  c.gamepad_pause = press(&PlayerControlsGamepad::pause_button);
  c.gamepad_action = press(&PlayerControlsGamepad::action_button);
  c.gamepad_action_held = [self] { return self && self->Held(self->action_button); };
  c.gamepad_attack = press(&PlayerControlsGamepad::attack_button);
  c.gamepad_jump = press(&PlayerControlsGamepad::jump_button);
  c.gamepad_craft = press(&PlayerControlsGamepad::craft_button);
  c.gamepad_use = press(&PlayerControlsGamepad::use_button);
  c.gamepad_accept = press(&PlayerControlsGamepad::accept_button);
  c.gamepad_cancel = press(&PlayerControlsGamepad::cancel_button);
  c.gamepad_linked = true;
}

// Does nothing when OnCreate found no controls or they are already gone. Gamepad mode is switched
// off as well, so the player falls back to keyboard and pointer.
void PlayerControlsGamepad::Unlink() {
  PlayerControls* c = controls_.Get();
  if (!c) return;
  c->gamepad_linked = false;
  c->gamepad_controls = false;
  c->gamepad_move = c->gamepad_freelook = c->gamepad_camera = c->gamepad_dpad = c->gamepad_menu = {};
  c->gamepad_pause = c->gamepad_action = c->gamepad_action_held = c->gamepad_attack = c->gamepad_jump = {};
  c->gamepad_craft = c->gamepad_use = c->gamepad_accept = c->gamepad_cancel = {};
  controls_.Reset();
}

int PlayerControlsGamepad::PadSlot() const {
  // A negative pad_index means the pad numbered like the player: player 1 reads slot 1.
  if (pad_index >= 0) return pad_index;
  return controls_ ? controls_->player_id : 0;
}

void PlayerControlsGamepad::OnFrame() {
  PlayerControls* c = controls_.Get();
  const Input* in = Input::Find();
  if (!c || !in) return;
  int slot = PadSlot();
  // The checks run in order of precedence: a missing pad ends gamepad mode, a fixed mode keeps it
  // on, and pad activity beats the mouse in the same frame. When nothing is touched the mode stays
  // as it was.
  if (!in->IsPadConnected(slot)) {
    c->gamepad_controls = false;
    return;
  }
  if (!auto_switch) {
    c->gamepad_controls = true;
    return;
  }
  if (PadActive()) {
    c->gamepad_controls = true;
    return;
  }
  bool touched = false;
  for (const auto& t : in->Touches()) touched = touched || t.phase == engine::TouchPhase::Began;
  bool mouse = in->PointerDelta() != glm::vec2(0.0f) || in->Scroll() != 0.0f || touched;
  // Pointer movement, scrolling, a new touch or a fresh mouse click leaves gamepad mode; keyboard
  // keys don't.
  for (int b = 0; b < Input::kMouseButtonCount; ++b) mouse = mouse || in->GetMouseButtonDown(b);
  if (mouse) c->gamepad_controls = false;
}

bool PlayerControlsGamepad::PadActive() const {
  const Input* in = Input::Find();
  if (!in) return false;
  int slot = PadSlot();
  if (in->AnyPadButtonDown(slot)) return true;
  // Covers the triggers as well as the sticks. The dead zone keeps a drifting stick from switching
  // the mode.
  for (int a = 0; a < engine::kPadAxisCount; ++a)
    if (std::abs(in->GetPadAxis(slot, static_cast<PadAxis>(a))) > dead_zone) return true;
  return false;
}

glm::vec2 PlayerControlsGamepad::Stick(PadAxis x, PadAxis y) const {
  const Input* in = Input::Find();
  if (!in) return glm::vec2(0.0f);
  int slot = PadSlot();
  // Y is negated so that up is positive, as with the keys and the dpad.
  glm::vec2 v(in->GetPadAxis(slot, x), -in->GetPadAxis(slot, y));
  float len = glm::length(v);
  // The second test also keeps the division below from meeting a zero or negative divisor.
  if (len <= dead_zone || dead_zone >= 1.0f) return glm::vec2(0.0f);
  // Rescaled past the dead zone, so the smallest push beyond it is a slow walk, not a jump.
  float scaled = std::min((len - dead_zone) / (1.0f - dead_zone), 1.0f);
  return v / len * scaled;
}

glm::vec2 PlayerControlsGamepad::Move() const { return Stick(PadAxis::LeftX, PadAxis::LeftY); }
glm::vec2 PlayerControlsGamepad::Freelook() const { return Stick(PadAxis::RightX, PadAxis::RightY); }

glm::vec2 PlayerControlsGamepad::Camera() const {
  const Input* in = Input::Find();
  if (!in) return glm::vec2(0.0f);
  int slot = PadSlot();
  float turn = in->GetPadAxis(slot, PadAxis::TriggerRight) - in->GetPadAxis(slot, PadAxis::TriggerLeft);
  // The triggers work against each other: 0.8 right and 0.3 left turn by 0.5. Unlike the sticks,
  // the value isn't rescaled past the dead zone.
  return glm::vec2(std::abs(turn) > dead_zone ? turn : 0.0f, 0.0f);
}

glm::vec2 PlayerControlsGamepad::Dpad() const {
  const Input* in = Input::Find();
  if (!in) return glm::vec2(0.0f);
  int slot = PadSlot();
  glm::vec2 v(0.0f);
  // Uses button-down events rather than held state, so each press moves a selection by one step.
  if (in->GetPadButtonDown(slot, PadButton::DpadLeft)) v.x -= 1.0f;
  if (in->GetPadButtonDown(slot, PadButton::DpadRight)) v.x += 1.0f;
  if (in->GetPadButtonDown(slot, PadButton::DpadUp)) v.y += 1.0f;
  if (in->GetPadButtonDown(slot, PadButton::DpadDown)) v.y -= 1.0f;
  return v;
}

glm::vec2 PlayerControlsGamepad::Menu() {
  const Input* in = Input::Find();
  // A repeat call in the same frame returns the stored pulse; running the latch again would answer
  // zero.
  if (!in) return glm::vec2(0.0f);
  // Worked out once per frame, however often the hook is asked.
  if (menu_frame_ == in->Frame()) return menu_pulse_;
  menu_frame_ = in->Frame();
  menu_pulse_ = glm::vec2(0.0f);
  glm::vec2 stick = Move();
  float len = glm::length(stick);
  if (!menu_latched_ && len > PlayerControls::kPressThreshold) {
    menu_latched_ = true;
    // The pulse snaps to the stronger axis, with ties going sideways: (0.6, -0.7) becomes (0, -1).
    // Another pulse needs the stick to come back below 0.5 first.
    menu_pulse_ = std::abs(stick.x) >= std::abs(stick.y) ? glm::vec2(stick.x > 0 ? 1.0f : -1.0f, 0.0f)
                                                         : glm::vec2(0.0f, stick.y > 0 ? 1.0f : -1.0f);
  }
  if (len < PlayerControls::kPressThreshold) menu_latched_ = false;
  return menu_pulse_;
}

bool PlayerControlsGamepad::Held(PadButton button) const {
  const Input* in = Input::Find();
  return in && in->GetPadButton(PadSlot(), button);
}

bool PlayerControlsGamepad::Pressed(PadButton button) const {
  const Input* in = Input::Find();
  return in && in->GetPadButtonDown(PadSlot(), button);
}

}  // namespace tw
