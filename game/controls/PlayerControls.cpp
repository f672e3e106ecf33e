/*
 * Rebuilds one player's input record each frame. OnFrame clears the record, reads the keyboard,
 * adds the gamepad hooks' answers when a pad is linked and in use, and last limits the move and
 * look vectors, so the sum of both devices can't exceed full speed. Two latches outlive the frame
 * and turn a held direction into a single navigation pulse. Live components are also kept in a
 * static list, through which other code finds a player by id.
 */
#include "game/controls/PlayerControls.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "game/controls/Bindings.h"

namespace tw {

using engine::Input;

TW_REGISTER_COMPONENT(PlayerControls, -50)

std::vector<PlayerControls*> PlayerControls::controls;
engine::Ref<PlayerControls> PlayerControls::control_first;

namespace {

// Diagonal keys give a unit vector, not sqrt(2); shorter vectors (a stick half pushed) stay.
template <class V>
V ClampLength(V v) {
  float len = glm::length(v);
  // The zero check avoids dividing by zero. A length of 0.3 is multiplied back in and kept, while
  // (1, 0, 1) becomes about (0.71, 0, 0.71).
  if (len > 0.0f) v = v / len * std::min(len, 1.0f);
  return v;
}

glm::vec2 KeyVector(const Input& in, engine::KeyCode left, engine::KeyCode right, engine::KeyCode up,
                    engine::KeyCode down) {
  // Keys are summed, so opposite directions held together cancel out.
  glm::vec2 v(0.0f);
  if (in.GetKey(left)) v += glm::vec2(-1, 0);
  if (in.GetKey(right)) v += glm::vec2(1, 0);
  if (in.GetKey(up)) v += glm::vec2(0, 1);
  if (in.GetKey(down)) v += glm::vec2(0, -1);
  return v;
}

// A hook that is missing while linked adds nothing rather than crash the frame.
glm::vec2 Call(const PlayerControls::MoveAction& hook) { return hook ? hook() : glm::vec2(0.0f); }
bool Call(const PlayerControls::PressAction& hook) { return hook ? hook() : false; }

bool g_reset_registered = false;

}  // namespace

void PlayerControls::OnCreate() {
  // The registry is static and outlives a single component, so one shutdown hook, added by the
  // first component created, empties it.
  if (!g_reset_registered) {
    g_reset_registered = true;
    engine::Runtime::AddShutdownHook([] {
      controls.clear();
      control_first.Reset();
    });
  }
  controls.push_back(this);
  if (player_id == 0) Bindings::Get().ApplyTo(*this);
  // The lowest player_id wins; on a tie the component created earlier stays first.
  if (!control_first || control_first->player_id > player_id) control_first = engine::Ref<PlayerControls>(this);
  gamepad_controls = false;
}

void PlayerControls::OnDestroy() { std::erase(controls, this); }

// An inactive player must not keep last frame's presses for whoever reads them meanwhile.
void PlayerControls::OnDeactivate() {
  // The latches are released too, so a direction still held when the player becomes active again
  // gives a fresh pulse.
  ClearFrame();
  menu_moved = false;
  ui_moved = false;
}

void PlayerControls::OnFrame() {
  ClearFrame();
  // While the options wait for a new key, the key is theirs alone.
  if (Bindings::Get().capturing) {
    // Setting the latches keeps a direction key pressed during the capture from moving the menu
    // afterwards; it must be released first.
    menu_moved = ui_moved = true;
    return;
  }
  ReadKeyboard();
  if (gamepad_linked && gamepad_controls) AddGamepad();
  move = ClampLength(move);
  freelook = ClampLength(freelook);
}

// Leaves menu_moved and ui_moved alone, since they have to remember the previous frame.
void PlayerControls::ClearFrame() {
  move = glm::vec3(0.0f);
  freelook = glm::vec2(0.0f);
  menu_move = glm::vec2(0.0f);
  ui_move = glm::vec2(0.0f);
  rotate_cam = 0.0f;
  press_action = press_attack = press_jump = press_craft = press_accept = false;
  press_cancel = press_pause = press_ui_select = press_ui_use = press_ui_cancel = false;
  hold_action = false;
}

void PlayerControls::ReadKeyboard() {
  const Input* in = Input::Find();
  if (!in) {
    // No devices: both latches see a released direction.
    menu_moved = ui_moved = false;
    return;
  }
  glm::vec2 k = KeyVector(*in, walk_left_key, walk_right_key, walk_forward_key, walk_back_key);
  glm::vec2 r = KeyVector(*in, look_left_key, look_right_key, look_up_key, look_down_key);
  hold_action = in->GetKey(action_key);

  if (in->GetKey(cam_rotate_left)) rotate_cam -= 1.0f;
  if (in->GetKey(cam_rotate_right)) rotate_cam += 1.0f;

  struct Binding {
    KeyCode key;
    bool* flag;
  };
  const Binding bindings[] = {
      {action_key, &press_action}, {attack_key, &press_attack},   {jump_key, &press_jump},
      {craft_key, &press_craft},   {ui_select, &press_ui_select}, {ui_use, &press_ui_use},
      {ui_cancel, &press_ui_cancel}, {menu_accept, &press_accept}, {menu_cancel, &press_cancel},
      {menu_pause, &press_pause},
  };
  for (const auto& b : bindings)
    if (in->GetKeyDown(b.key)) *b.flag = true;

  move = glm::vec3(k.x, 0.0f, k.y);
  // Outside gamepad mode the arrow keys don't turn the view, though they still navigate menus and
  // slots below.
  if (gamepad_controls) freelook = r;

  glm::vec2 m = r + k;
  // Holding W gives menu_move (0, 1) on the first frame and zero afterwards, until the summed
  // length drops below 0.5 and frees the latch. Walk and look keys both count here, so W with the
  // down arrow cancels to zero and also frees it.
  if (!menu_moved && glm::length(m) > kPressThreshold) {
    menu_moved = true;
    menu_move = m;
  }
  if (glm::length(m) < kPressThreshold) menu_moved = false;

  // Item slots follow the look keys alone, so walking doesn't shift the selection.
  if (!ui_moved && glm::length(r) > kPressThreshold) {
    ui_moved = true;
    ui_move = r;
  }
  if (glm::length(r) < kPressThreshold) ui_moved = false;
}

// Adds to what ReadKeyboard left, so it must run after it. The pad's menu and dpad vectors skip
// the latches because their hooks are expected to deliver single pulses already. Only move and
// freelook are limited later: E together with a full right trigger gives a rotate_cam of 2.
void PlayerControls::AddGamepad() {
  glm::vec2 m = Call(gamepad_move);
  move += glm::vec3(m.x, 0.0f, m.y);
  freelook += Call(gamepad_freelook);
  rotate_cam += Call(gamepad_camera).x;
  glm::vec2 dpad = Call(gamepad_dpad);
  ui_move += dpad;
  menu_move += Call(gamepad_menu);
  menu_move += dpad;

  // A press already made on the keyboard stands and its hook is not asked.
  struct Hook {
    bool* flag;
    const PressAction* hook;
  };
  const Hook hooks[] = {
      {&press_action, &gamepad_action}, {&press_attack, &gamepad_attack},   {&press_jump, &gamepad_jump},
      {&press_craft, &gamepad_craft},   {&press_accept, &gamepad_accept},   {&press_cancel, &gamepad_cancel},
      {&press_pause, &gamepad_pause},   {&press_ui_select, &gamepad_accept}, {&press_ui_use, &gamepad_use},
      {&press_ui_cancel, &gamepad_cancel},
  };
  // The accept and cancel hooks each feed two flags, one for menus and one for item slots, and may
  // be asked twice in a frame.
  for (const auto& h : hooks)
    if (!*h.flag) *h.flag = Call(*h.hook);
  if (!hold_action) hold_action = Call(gamepad_action_held);
}

bool PlayerControls::IsMoving() const { return glm::length(move) > kMovingThreshold; }
bool PlayerControls::IsUIPressAny() const { return glm::length(ui_move) > kPressThreshold; }

// Returns the earliest created match, or null when no live component has that id.
PlayerControls* PlayerControls::Get(int id) {
  for (PlayerControls* c : controls)
    if (c->player_id == id) return c;
  return nullptr;
}

PlayerControls* PlayerControls::GetFirst() { return control_first.Get(); }

const std::vector<PlayerControls*>& PlayerControls::GetAll() { return controls; }

bool PlayerControls::IsAnyGamePad() {
  return std::any_of(controls.begin(), controls.end(), [](const PlayerControls* c) { return c->gamepad_controls; });
}

}  // namespace tw
