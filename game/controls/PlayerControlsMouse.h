#pragma once
// The one pointer-input component of a scene. A mouse and a touch screen work alike: the first
// finger down acts as the left button at its point until it lifts. Presses become world events
// through rays from the game camera (a click on the floor or on an object, a long click, holds,
// a release, a right click); a press dragged on the screen steers a virtual joystick anchored
// where it went down; two fingers give a pinch (zoom) and a twist (orbit) for the camera.
//
// Screen points are window pixels from the top-left, as the input service reports them.
// Directions meant for the world have y pointing up the screen: the joystick pushed up means
// forward, the pointer moved up gives a positive mouse_delta.y, a counter-clockwise twist gives a
// positive rotate_value.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"

namespace tw::engine {
class Camera;
struct Ray;
}  // namespace tw::engine

namespace tw {

class Selectable;

class PlayerControlsMouse : public engine::Component {
 public:
  // ---- settings
  engine::LayerMask selectable_layer = engine::LayerMask::All();
  engine::LayerMask floor_layer = engine::LayerMask(512);  // layer 9, the ground
  float mobile_joystick_sensitivity = 0.08f;  // drag, in screen heights, for a full deflection
  float mobile_joystick_threshold = 0.02f;    // drag, in screen heights, below which there is no direction

  // ---- events
  engine::Event<glm::vec3> onClick;  // any left press in the world: the object's position or the floor point
  engine::Event<glm::vec3> onClickFloor;
  engine::Event<Selectable*, glm::vec3> onClickObject;
  engine::Event<glm::vec3> onRightClick;
  engine::Event<glm::vec3> onLongClick;
  engine::Event<glm::vec3> onHold;
  engine::Event<glm::vec3> onRelease;

  // ---- run-time state
  float mouse_scroll = 0.0f;
  glm::vec2 mouse_delta{0.0f};
  bool mouse_hold_left = false;   // held, and not over the interface
  bool mouse_hold_right = false;
  float using_timer = 1.0f;       // seconds since the pointer last moved or a button was held
  float hold_timer = 0.0f;
  bool is_holding = false;
  bool has_mouse = false;
  bool can_long_click = false;
  glm::vec3 hold_start{0.0f};
  glm::vec3 last_pos{0.0f};
  glm::vec3 floor_pos{0.0f};
  bool joystick_active = false;
  glm::vec3 joystick_pos{0.0f};
  glm::vec3 joystick_dir{0.0f};  // z = 0, length at most 1
  float zoom_value = 0.0f;
  float rotate_value = 0.0f;
  bool is_zoom_mode = false;
  glm::vec3 prev_touch1{0.0f};
  glm::vec3 prev_touch2{0.0f};
  std::vector<engine::Ref<Selectable>> raycast_list;  // each object once, nearest hit first

  static PlayerControlsMouse* Get();

  // ---- queries
  glm::vec3 GetPointingPos() const { return floor_pos; }
  glm::vec2 GetScreenPos() const;  // 0 to 1 on each axis, y from the top
  bool IsInRaycast(const Selectable* select) const;
  bool HasMouse() const { return has_mouse; }
  bool IsUsingMouse() const { return using_timer <= 1.0f; }
  bool IsMovingMouse(float offset) const { return using_timer <= offset; }
  float GetTimeSinceLastMouseMove() const { return using_timer; }
  bool IsMouseHold() const { return mouse_hold_left; }
  bool IsMouseHoldRight() const { return mouse_hold_right; }
  float GetMouseScroll() const { return mouse_scroll; }
  glm::vec2 GetMouseDelta() const { return mouse_delta; }
  float GetTouchZoom() const { return zoom_value; }
  float GetTouchRotate() const { return rotate_value; }
  bool IsDoubleTouch() const;
  bool IsJoystickActive() const { return joystick_active; }
  glm::vec2 GetJoystickPos() const { return {joystick_pos.x, joystick_pos.y}; }
  glm::vec2 GetJoystickDir() const { return {joystick_dir.x, joystick_dir.y}; }
  // The pointer as this component reads it: the acting finger, else the mouse.
  glm::vec2 GetPointer() const { return pointer_; }

  // Refreshes raycast_list and floor_pos without raising anything.
  void MobileCheckRaycast();
  bool IsMouseOverUI() const;
  // The nearest clickable object of raycast_list within 99 units of pos, or null.
  Selectable* GetNearestRaycastList(glm::vec3 pos) const;

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("selectable_layer", &PlayerControlsMouse::selectable_layer)
        .Field("floor_layer", &PlayerControlsMouse::floor_layer)
        .Field("mobile_joystick_sensitivity", &PlayerControlsMouse::mobile_joystick_sensitivity, {0, 100})
        .Field("mobile_joystick_threshold", &PlayerControlsMouse::mobile_joystick_threshold, {0, 10000});
  }

  static constexpr float kLongClickTime = 0.5f;
  static constexpr float kHoldDelay = 0.2f;
  static constexpr float kLongClickSlop = 5.0f;    // pixels a long click may drift
  static constexpr float kSelectRange = 99.0f;
  static constexpr float kFloorRange = 100.0f;
  static constexpr float kTwistLimit = 45.0f;      // degrees per frame
  static constexpr float kPointerAxisScale = 0.1f;  // pointer axis units per pixel of motion

 private:
  // The left button this frame, mouse or acting finger.
  struct LeftButton {
    bool down = false, held = false, up = false;
  };
  LeftButton ReadPointer();
  void Click();
  void Release();
  void RightClick();
  void LongClick();
  void Hold();
  // False over the interface; otherwise refreshes the list and the floor point.
  bool PrepareWorldEvent();
  void RaycastSelectables();
  void RefreshHover();
  void RaycastFloorPos();
  bool PointerRay(engine::Ray& ray) const;
  void UpdateJoystick(const LeftButton& left);
  void UpdateTouchGestures();

  glm::vec2 pointer_{0.0f};
  int touch_finger_ = -1;  // id of the finger acting as the left button
};

}  // namespace tw
