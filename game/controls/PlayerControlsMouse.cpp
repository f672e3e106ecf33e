#include "game/controls/PlayerControlsMouse.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIService.h"
#include "game/controls/TheCamera.h"
#include "game/ui/PlayerUI.h"
#include "game/world/Selectable.h"
#include "game/world/Soil.h"

namespace tw {

using engine::Input;
using engine::TouchPhase;

TW_REGISTER_COMPONENT(PlayerControlsMouse, -45)

namespace {

engine::Ref<PlayerControlsMouse> g_instance;
bool g_reset_registered = false;

bool IsDown(const engine::Touch& t) { return t.phase != TouchPhase::Ended; }

glm::vec2 ScreenSize() {
  const Input* in = Input::Find();
  glm::vec2 size = in ? glm::vec2(in->ScreenSize()) : glm::vec2(Input::kVirtualScreen);
  return glm::max(size, glm::vec2(1.0f));
}

// Degrees from a to b, counter-clockwise as the player sees the screen (pixel y points down).
float SignedScreenAngle(glm::vec2 a, glm::vec2 b) {
  a.y = -a.y;
  b.y = -b.y;
  const float cross = a.x * b.y - a.y * b.x;
  const float dot = glm::dot(a, b);
  if (cross == 0.0f && dot == 0.0f) return 0.0f;
  return glm::degrees(std::atan2(cross, dot));
}

}  // namespace

PlayerControlsMouse* PlayerControlsMouse::Get() { return g_instance.Get(); }

void PlayerControlsMouse::OnCreate() {
  if (!g_reset_registered) {
    g_reset_registered = true;
    engine::Runtime::AddShutdownHook([] { g_instance.Reset(); });
  }
  g_instance = engine::Ref<PlayerControlsMouse>(this);
  if (const Input* in = Input::Find()) pointer_ = in->PointerPosition();
  last_pos = glm::vec3(pointer_, 0.0f);
}

void PlayerControlsMouse::OnDestroy() {
  if (g_instance.Get() == this) g_instance.Reset();
}

// ---- every frame ------------------------------------------------------------------------------

void PlayerControlsMouse::OnFrame() {
  const Input* in = Input::Find();
  const float dt = runtime().time.delta_time;
  const LeftButton left = ReadPointer();
  const glm::vec3 pointer(pointer_, 0.0f);

  if (left.down) {
    hold_start = pointer;
    is_holding = true;
    can_long_click = true;
    hold_timer = 0.0f;
    Click();
  }
  if (left.up) Release();
  if (in && in->GetMouseButtonDown(1)) RightClick();

  mouse_scroll = in ? in->Scroll() : 0.0f;
  const glm::vec2 motion = in ? in->PointerDelta() : glm::vec2(0.0f);
  mouse_delta = glm::vec2(motion.x, -motion.y) * kPointerAxisScale;

  if (glm::distance(pointer, last_pos) > 0.01f) {
    using_timer = 0.0f;
    last_pos = pointer;
  }

  const bool over_ui = IsMouseOverUI();
  mouse_hold_left = left.held && !over_ui;
  mouse_hold_right = in && in->GetMouseButton(1) && !over_ui;
  if (mouse_hold_left || mouse_hold_right) using_timer = 0.0f;
  using_timer += dt;
  if (using_timer <= 1.0f) has_mouse = true;

  is_holding = is_holding && mouse_hold_left;
  can_long_click = can_long_click && mouse_hold_left && glm::distance(pointer, hold_start) < kLongClickSlop;

  if (is_holding) {
    hold_timer += dt;
    if (can_long_click) {
      if (hold_timer > kLongClickTime) {
        can_long_click = false;
        hold_timer = 0.0f;
        LongClick();
      }
    } else if (hold_timer > kHoldDelay) {
      Hold();
    }
  }

  UpdateJoystick(left);
  UpdateTouchGestures();
  RefreshHover();
}

// A mouse hovers: the objects under it are listed every frame (for the hover outline and the
// tooltip), none while it is over the interface. A finger does not hover, so a touch leaves the
// list to its own clicks.
void PlayerControlsMouse::RefreshHover() {
  const Input* in = Input::Find();
  if (!has_mouse || !in || !in->Touches().empty() || touch_finger_ >= 0) return;
  if (IsMouseOverUI()) raycast_list.clear();
  else RaycastSelectables();
}

PlayerControlsMouse::LeftButton PlayerControlsMouse::ReadPointer() {
  LeftButton left;
  const Input* in = Input::Find();
  if (!in) return left;

  left.down = in->GetMouseButtonDown(0);
  left.held = in->GetMouseButton(0);
  left.up = in->GetMouseButtonUp(0);
  // A touch screen has no mouse: its pointer stays where the last finger was until a mouse is
  // really used, rather than jumping back to wherever the system left the cursor.
  const bool mouse_used = left.down || left.held || left.up || in->GetMouseButton(1) || in->GetMouseButtonUp(1) ||
                          in->PointerDelta() != glm::vec2(0.0f);
  if (mouse_used) pointer_ = in->PointerPosition();

  // The first finger down is the left button until it lifts; fingers added meanwhile pinch and
  // twist but never take over the press.
  const engine::Touch* finger = nullptr;
  for (const auto& t : in->Touches())
    if (touch_finger_ >= 0 && t.id == touch_finger_) finger = &t;
  if (touch_finger_ >= 0 && !finger) {
    left.up = true;  // gone without an ended frame
    touch_finger_ = -1;
  }
  if (touch_finger_ < 0) {
    for (const auto& t : in->Touches()) {
      if (t.phase != TouchPhase::Began) continue;
      finger = &t;
      touch_finger_ = t.id;
      left.down = true;
      break;
    }
  }
  if (finger) {
    pointer_ = finger->position;
    if (IsDown(*finger)) {
      left.held = true;
    } else {
      left.up = true;
      touch_finger_ = -1;
    }
  }
  return left;
}

void PlayerControlsMouse::UpdateJoystick(const LeftButton& left) {
  if (left.down) {
    joystick_pos = glm::vec3(pointer_, 0.0f);
    joystick_dir = glm::vec3(0.0f);
    joystick_active = false;
  }
  if (!left.held) {
    joystick_active = false;
    joystick_dir = glm::vec3(0.0f);
    return;
  }
  glm::vec2 offset = (pointer_ - glm::vec2(joystick_pos)) / ScreenSize().y;
  offset.y = -offset.y;  // up the screen is forward
  const float dist = glm::length(offset);
  if (dist > mobile_joystick_threshold) joystick_active = true;
  glm::vec2 dir = offset / std::max(mobile_joystick_sensitivity, 1e-4f);
  if (glm::length(dir) > 1.0f) dir = glm::normalize(dir);
  if (dist < mobile_joystick_threshold) dir = glm::vec2(0.0f);
  joystick_dir = glm::vec3(dir, 0.0f);
}

void PlayerControlsMouse::UpdateTouchGestures() {
  zoom_value = 0.0f;
  rotate_value = 0.0f;
  const Input* in = Input::Find();
  const engine::Touch* down[2] = {nullptr, nullptr};
  int count = 0;
  if (in)
    for (const auto& t : in->Touches())
      if (IsDown(t)) {
        if (count < 2) down[count] = &t;
        ++count;
      }
  if (count != 2) {
    is_zoom_mode = false;
    return;
  }
  const glm::vec3 p0(down[0]->position, 0.0f);
  const glm::vec3 p1(down[1]->position, 0.0f);
  if (is_zoom_mode) {
    zoom_value = (glm::distance(p0, p1) - glm::distance(prev_touch1, prev_touch2)) / ScreenSize().y;
    const float angle = SignedScreenAngle(glm::vec2(prev_touch2 - prev_touch1), glm::vec2(p1 - p0));
    rotate_value = std::clamp(angle, -kTwistLimit, kTwistLimit);
  }
  prev_touch1 = p0;
  prev_touch2 = p1;
  is_zoom_mode = true;
  joystick_active = false;
}

// ---- world events -----------------------------------------------------------------------------

bool PlayerControlsMouse::PrepareWorldEvent() {
  if (IsMouseOverUI()) return false;
  RaycastSelectables();
  RaycastFloorPos();
  return true;
}

void PlayerControlsMouse::Click() {
  if (!PrepareWorldEvent()) return;
  if (Selectable* nearest = GetNearestRaycastList(floor_pos)) {
    engine::Ref<Selectable> target(nearest);
    onClick.Invoke(nearest->GetPosition());
    if (target) onClickObject.Invoke(target.Get(), floor_pos);
  } else {
    onClick.Invoke(floor_pos);
    onClickFloor.Invoke(floor_pos);
  }
}

void PlayerControlsMouse::Release() {
  if (PrepareWorldEvent()) onRelease.Invoke(floor_pos);
}

void PlayerControlsMouse::RightClick() {
  if (PrepareWorldEvent()) onRightClick.Invoke(floor_pos);
}

void PlayerControlsMouse::LongClick() {
  if (PrepareWorldEvent()) onLongClick.Invoke(floor_pos);
}

void PlayerControlsMouse::Hold() {
  if (PrepareWorldEvent()) onHold.Invoke(floor_pos);
}

void PlayerControlsMouse::MobileCheckRaycast() {
  RaycastSelectables();
  RaycastFloorPos();
}

bool PlayerControlsMouse::PointerRay(engine::Ray& ray) const {
  const engine::Camera* camera = TheCamera::GetCamera();
  if (!camera) return false;
  // The input reports window pixels, the camera draws to its viewport; they differ on
  // high-density screens.
  const glm::vec2 screen = ScreenSize();
  const glm::vec2 on_screen = glm::clamp(pointer_, glm::vec2(0.0f), screen);
  const glm::vec2 viewport(camera->Viewport());
  ray = camera->ScreenPointToRay(on_screen / screen * viewport);
  return true;
}

void PlayerControlsMouse::RaycastSelectables() {
  raycast_list.clear();
  // Nothing can be clicked while a construction is being placed.
  if (const PlayerUI* hud = PlayerUI::GetFirst(); hud && hud->IsBuildMode()) return;
  engine::Ray ray;
  if (!PointerRay(ray)) return;
  const auto hits = engine::Physics::RaycastAll(ray.origin, ray.direction, kSelectRange, selectable_layer,
                                                engine::QueryTriggers::Hit);
  for (const auto& hit : hits) {
    if (!hit.collider) continue;
    // A tilled tile with a plant on it is listed as that plant, so the plant wins the click and
    // the hover over either.
    Selectable* select = Soil::StandIn(hit.collider->object().GetComponentInParent<Selectable>());
    if (!select) continue;
    const bool listed = std::any_of(raycast_list.begin(), raycast_list.end(),
                                    [select](const engine::Ref<Selectable>& r) { return r.Get() == select; });
    if (!listed) raycast_list.emplace_back(select);
  }
}

void PlayerControlsMouse::RaycastFloorPos() {
  engine::Ray ray;
  if (!PointerRay(ray)) return;
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(ray.origin, ray.direction, hit, kFloorRange, floor_layer,
                               engine::QueryTriggers::Ignore)) {
    floor_pos = hit.point;
    return;
  }
  // No floor collider under the pointer: the ground plane through the origin, when the ray
  // meets it in front of the camera.
  if (ray.direction.y == 0.0f) return;
  const float t = -ray.origin.y / ray.direction.y;
  if (t > 0.0f) floor_pos = ray.origin + ray.direction * t;
}

// ---- queries ----------------------------------------------------------------------------------

Selectable* PlayerControlsMouse::GetNearestRaycastList(glm::vec3 pos) const {
  Selectable* best = nullptr;
  float best_dist = kSelectRange;
  for (const auto& ref : raycast_list) {
    Selectable* select = ref.Get();
    if (!select || !select->CanBeClicked()) continue;
    const float d = glm::distance(select->GetPosition(), pos);
    if (d < best_dist) {
      best = select;
      best_dist = d;
    }
  }
  return best;
}

bool PlayerControlsMouse::IsInRaycast(const Selectable* select) const {
  if (!select) return false;
  return std::any_of(raycast_list.begin(), raycast_list.end(),
                     [select](const engine::Ref<Selectable>& r) { return r.Get() == select; });
}

// The interface's own pointer raycast: any widget that takes the pointer under this point.
bool PlayerControlsMouse::IsMouseOverUI() const {
  const engine::UIService* ui = engine::UIService::Find();
  return ui && ui->IsPointerOverUI(pointer_);
}

bool PlayerControlsMouse::IsDoubleTouch() const {
  const Input* in = Input::Find();
  if (!in) return false;
  return std::count_if(in->Touches().begin(), in->Touches().end(), IsDown) > 1;
}

glm::vec2 PlayerControlsMouse::GetScreenPos() const { return pointer_ / ScreenSize(); }

}  // namespace tw
