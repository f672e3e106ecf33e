#pragma once
// One player's keyboard (and, through hooks, gamepad) turned into a small input record per
// frame: where to move, where to look, how to turn the camera, one-pulse navigation vectors for
// menus and item slots, and ten one-frame presses. Everything that reacts to buttons (the
// player, mounts, the camera, build previews, panels) reads this record, never the devices, so a
// binding changes in one place.
#include <functional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/InputFields.h"
#include "engine/input/KeyCode.h"

namespace tw {

class PlayerControls : public engine::Component {
 public:
  using KeyCode = engine::KeyCode;
  // Hooks a gamepad integration fills in; the game itself never sets them.
  using MoveAction = std::function<glm::vec2()>;
  using PressAction = std::function<bool()>;  // true when its button went down this frame

  // ---- settings ----
  int player_id = 0;
  KeyCode walk_forward_key = KeyCode::W;
  KeyCode walk_back_key = KeyCode::S;
  KeyCode walk_left_key = KeyCode::A;
  KeyCode walk_right_key = KeyCode::D;
  KeyCode look_up_key = KeyCode::UpArrow;  // the look and slot-navigation keys
  KeyCode look_down_key = KeyCode::DownArrow;
  KeyCode look_left_key = KeyCode::LeftArrow;
  KeyCode look_right_key = KeyCode::RightArrow;
  KeyCode action_key = KeyCode::Space;
  KeyCode attack_key = KeyCode::LeftShift;
  KeyCode jump_key = KeyCode::LeftControl;
  KeyCode cam_rotate_left = KeyCode::Q;
  KeyCode cam_rotate_right = KeyCode::E;
  KeyCode craft_key = KeyCode::C;
  KeyCode ui_select = KeyCode::Return;
  KeyCode ui_use = KeyCode::RightShift;
  KeyCode ui_cancel = KeyCode::Backspace;
  KeyCode menu_accept = KeyCode::Return;
  KeyCode menu_cancel = KeyCode::Backspace;
  KeyCode menu_pause = KeyCode::Escape;

  // ---- gamepad hooks ----
  bool gamepad_controls = false;  // gamepad mode: the arrow keys act as the look stick
  bool gamepad_linked = false;    // every hook below is filled in
  MoveAction gamepad_move;        // -> move (x to X, y to Z)
  MoveAction gamepad_freelook;    // -> freelook
  MoveAction gamepad_menu;        // -> menu_move
  MoveAction gamepad_dpad;        // -> ui_move and menu_move
  MoveAction gamepad_camera;      // -> rotate_cam (x only)
  PressAction gamepad_pause;
  PressAction gamepad_action;
  PressAction gamepad_action_held;  // -> hold_action: true while its button is down
  PressAction gamepad_attack;
  PressAction gamepad_jump;
  PressAction gamepad_craft;
  PressAction gamepad_use;     // -> press_ui_use
  PressAction gamepad_accept;  // -> press_accept and press_ui_select
  PressAction gamepad_cancel;  // -> press_cancel and press_ui_cancel

  // ---- this frame's record ----
  glm::vec3 move{0.0f};  // Y = 0, length at most 1
  glm::vec2 freelook{0.0f};  // length at most 1
  float rotate_cam = 0.0f;
  glm::vec2 menu_move{0.0f};  // non-zero only on the frame a direction is first pushed
  glm::vec2 ui_move{0.0f};    // likewise, for item slots
  bool menu_moved = false;    // latches of the two navigation vectors
  bool ui_moved = false;
  bool press_action = false;
  bool press_attack = false;
  bool press_jump = false;
  bool press_craft = false;
  bool press_accept = false;
  bool press_cancel = false;
  bool press_pause = false;
  bool press_ui_select = false;
  bool press_ui_use = false;
  bool press_ui_cancel = false;
  bool hold_action = false;  // the action button is down (farming a row)

  // ---- registry ----
  static PlayerControls* Get(int player_id);
  static PlayerControls* GetFirst();
  static const std::vector<PlayerControls*>& GetAll();
  static bool IsAnyGamePad();

  // ---- reading ----
  glm::vec3 GetMove() const { return move; }
  glm::vec2 GetFreelook() const { return freelook; }
  float GetRotateCam() const { return rotate_cam; }
  glm::vec2 GetUIMove() const { return ui_move; }
  glm::vec2 GetMenuMove() const { return menu_move; }
  bool IsGamePad() const { return gamepad_controls; }
  bool IsPressAction() const { return press_action; }
  bool IsPressAttack() const { return press_attack; }
  bool IsPressJump() const { return press_jump; }
  bool IsPressCraft() const { return press_craft; }
  bool IsPressMenuAccept() const { return press_accept; }
  bool IsPressMenuCancel() const { return press_cancel; }
  bool IsPressPause() const { return press_pause; }
  bool IsPressUISelect() const { return press_ui_select; }
  bool IsPressUIUse() const { return press_ui_use; }
  bool IsPressUICancel() const { return press_ui_cancel; }
  bool IsHoldAction() const { return hold_action; }
  bool IsMoving() const;
  bool IsUIPressAny() const;
  bool IsUIPressLeft() const { return ui_move.x < -kPressThreshold; }
  bool IsUIPressRight() const { return ui_move.x > kPressThreshold; }
  bool IsUIPressUp() const { return ui_move.y > kPressThreshold; }
  bool IsUIPressDown() const { return ui_move.y < -kPressThreshold; }
  bool IsMenuPressLeft() const { return menu_move.x < -kPressThreshold; }
  bool IsMenuPressRight() const { return menu_move.x > kPressThreshold; }
  bool IsMenuPressUp() const { return menu_move.y > kPressThreshold; }
  bool IsMenuPressDown() const { return menu_move.y < -kPressThreshold; }

  void OnCreate() override;
  void OnFrame() override;
  void OnDeactivate() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("player_id", &PlayerControls::player_id, {0, 100})
        .Field("walk_forward_key", &PlayerControls::walk_forward_key)
        .Field("walk_back_key", &PlayerControls::walk_back_key)
        .Field("walk_left_key", &PlayerControls::walk_left_key)
        .Field("walk_right_key", &PlayerControls::walk_right_key)
        .Field("look_up_key", &PlayerControls::look_up_key)
        .Field("look_down_key", &PlayerControls::look_down_key)
        .Field("look_left_key", &PlayerControls::look_left_key)
        .Field("look_right_key", &PlayerControls::look_right_key)
        .Field("action_key", &PlayerControls::action_key)
        .Field("attack_key", &PlayerControls::attack_key)
        .Field("jump_key", &PlayerControls::jump_key)
        .Field("cam_rotate_left", &PlayerControls::cam_rotate_left)
        .Field("cam_rotate_right", &PlayerControls::cam_rotate_right)
        .Field("craft_key", &PlayerControls::craft_key)
        .Field("ui_select", &PlayerControls::ui_select)
        .Field("ui_use", &PlayerControls::ui_use)
        .Field("ui_cancel", &PlayerControls::ui_cancel)
        .Field("menu_accept", &PlayerControls::menu_accept)
        .Field("menu_cancel", &PlayerControls::menu_cancel)
        .Field("menu_pause", &PlayerControls::menu_pause);
  }

  static constexpr float kPressThreshold = 0.5f;
  static constexpr float kMovingThreshold = 0.1f;

 private:
  void ClearFrame();
  void ReadKeyboard();
  void AddGamepad();

  static std::vector<PlayerControls*> controls;
  static engine::Ref<PlayerControls> control_first;
};

}  // namespace tw
