/*
 * Turns camera-turn keys, wheel, touch gestures and free-look input into an eased camera pose
 * around the followed object. Each frame, once a target is held, OnFrame gathers the orbit speed
 * and zoom, settles the pointer lock, then lets either OrbitUpdate or FreelookUpdate turn two
 * things together: the target object's rotation and rotated_offset. PositionUpdate then places the
 * rig from the offset, and ShakeUpdate comes last because its displacement must lie on top of the
 * finished position. The facing queries read the resulting view and flatten it onto the ground for
 * movement and aiming.
 */
#include "game/controls/TheCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/controls/PlayerControls.h"
#include "game/controls/PlayerControlsMouse.h"
#include "game/player/PlayerCharacter.h"
#include "game/ui/TheUI.h"

namespace tw {

using engine::Input;
using engine::Transform;

TW_REGISTER_COMPONENT(TheCamera, TheCamera::kExecutionOrder)

namespace {

constexpr glm::vec3 kUp(0.0f, 1.0f, 0.0f);

engine::Ref<TheCamera> g_instance;
// Not cleared again here, so creating further rigs does not add the shutdown hook a second time.
bool g_reset_registered = false;

glm::quat AngleAxis(float degrees, glm::vec3 axis) { return glm::angleAxis(glm::radians(degrees), axis); }

// Turns a transform about an axis through a world point: its position swings round, its
// rotation turns with it.
void RotateAround(Transform& t, glm::vec3 point, glm::vec3 axis, float degrees) {
  const glm::quat q = AngleAxis(degrees, axis);
  // The target is turned a little each frame; normalising keeps rounding errors from building up
  // in its rotation.
  t.SetPositionAndRotation(point + q * (t.GetPosition() - point), glm::normalize(q * t.GetRotation()));
}

glm::vec3 Flat(glm::vec3 v) { return glm::vec3(v.x, 0.0f, v.z); }

// A vector on the ground plane, normalised; `fallback` when it has no horizontal part.
glm::vec3 FlatNormal(glm::vec3 v, glm::vec3 fallback) {
  const glm::vec3 f = Flat(v);
  const float len = glm::length(f);
  return len > 1e-5f ? f / len : fallback;
}

// The part of the remaining gap to close this frame: a rate of 10 at dt 0.02 gives 0.2. A long
// frame such as dt 0.25 would give 2.5, and the clamp to 1 makes it land on the goal instead of
// overshooting.
float Share(float rate, float dt) { return std::clamp(rate * dt, 0.0f, 1.0f); }

}  // namespace

TheCamera* TheCamera::Get() { return g_instance.Get(); }

engine::Camera* TheCamera::GetCamera() {
  // A rig that found no camera among its children also falls through to the main camera.
  if (TheCamera* rig = Get(); rig && rig->cam) return rig->cam.Get();
  return engine::Camera::Main();
}

// ---- lifecycle --------------------------------------------------------------------------------

void TheCamera::OnCreate() {
  if (!g_reset_registered) {
    g_reset_registered = true;
    engine::Runtime::AddShutdownHook([] { g_instance.Reset(); });
  }
  g_instance = engine::Ref<TheCamera>(this);
  cam = engine::Ref<engine::Camera>(object().GetComponentInChildren<engine::Camera>(true));
  // PositionUpdate reads current_offset before recomputing it, so both offsets need a value before
  // the first frame. The update steps work from these copies and do not read follow_offset again.
  rotated_offset = follow_offset;
  current_offset = follow_offset;
  engine::Object& target = runtime().CreateObject("CameraTarget");
  // Starting at the rig's own pose keeps the scene's view angle: easing has nothing to turn until
  // input moves the target.
  target.transform.SetPositionAndRotation(transform().GetPosition(), transform().GetRotation());
  target_transform = engine::Ref<engine::Object>(&target);
}

void TheCamera::OnStart() { SubscribePointer(); }

void TheCamera::OnDestroy() {
  // Another rig may have registered itself since, and its entry must survive this one's end.
  if (g_instance.Get() == this) g_instance.Reset();
  if (engine::Object* target = target_transform.Get(); target && !target->IsDestroying()) runtime().Destroy(*target);
}

// A right click switches the lock in Toggle mode. The pointer controls may arrive after the
// rig (a later template), so this is retried until it holds.
void TheCamera::SubscribePointer() {
  PlayerControlsMouse* pointer = PlayerControlsMouse::Get();
  // Subscribing twice to the same component would toggle the lock twice per click and so cancel it
  // out. A different pointer component is subscribed to afresh.
  if (!pointer || subscribed_.Get() == pointer) return;
  pointer->onRightClick.Add(*this, [this](glm::vec3) { ToggleLock(); });
  subscribed_ = engine::Ref<PlayerControlsMouse>(pointer);
}

// ---- every frame ------------------------------------------------------------------------------

void TheCamera::OnFrame() {
  if (!follow_target) {
    // Until there is a player the camera stays where the scene put it; the frame that finds
    // one only takes it.
    if (PlayerCharacter* player = PlayerCharacter::GetFirst())
      follow_target = engine::Ref<engine::Object>(&player->object());
    return;
  }
  if (!target_transform) return;
  SubscribePointer();

  const PlayerControls* keys = PlayerControls::GetFirst();
  const PlayerControlsMouse* pointer = PlayerControlsMouse::Get();
  const float dt = runtime().time.delta_time;

  // Keys and twist add up to one speed, and inversion is applied before the twist joins. With the
  // default speeds, a key input of 1 gives 90 and a 3 degree twist adds 30; at 60 frames per
  // second that 120 turns the view 2 degrees this frame.
  current_rotate = keys ? keys->rotate_cam * rotate_speed : 0.0f;
  if (inverted_rotate) current_rotate = -current_rotate;
  if (pointer) current_rotate += pointer->rotate_value * rotate_speed_touch;

  if (pointer) {
    current_zoom += pointer->zoom_value * zoom_speed_touch;
    current_zoom += pointer->mouse_scroll * zoom_speed;
  }
  // The upper limit is applied last, so zoom_in_max wins if the settings make the two limits
  // cross; std::clamp would be undefined there.
  current_zoom = std::min(std::max(current_zoom, -zoom_out_max), zoom_in_max);

  // Three of the modes set the lock anew each frame, so a change made elsewhere lasts only until
  // the next one. Toggle leaves the state to ToggleLock.
  switch (freelook_mode) {
    case FreelookMode::Hold: SetLockMode(pointer && pointer->mouse_hold_right); break;
    case FreelookMode::Always: SetLockMode(true); break;
    case FreelookMode::Never: SetLockMode(false); break;
    case FreelookMode::Toggle: break;
  }

  if (keys && keys->gamepad_controls)
    if (Input* in = Input::Find()) in->SetPointerVisible(!IsLocked() && pointer && pointer->IsUsingMouse());

  const glm::vec3 pivot = follow_target->transform.GetPosition();
  if (IsFreeRotation())
    FreelookUpdate(dt, pivot, keys, pointer);
  else
    OrbitUpdate(dt, pivot);
  PositionUpdate(dt, pivot);

  // ToggleLock acts only in Toggle mode, so an open panel does not release the lock that Hold or
  // Always has set.
  if (IsLocked())
    if (const TheUI* ui = TheUI::Get(); ui && ui->IsBlockingPanelOpened()) ToggleLock();

  ShakeUpdate(dt);
}

void TheCamera::OrbitUpdate(float dt, glm::vec3 pivot) {
  const float angle = current_rotate * dt;
  rotated_offset = AngleAxis(angle, kUp) * rotated_offset;
  // PositionUpdate overwrites the position swung here, so what lasts is the rotation. The camera's
  // place follows from rotated_offset, which is why both turn by the same angle.
  RotateAround(target_transform->transform, pivot, kUp, angle);
  EaseRotation(dt);
}

void TheCamera::FreelookUpdate(float dt, glm::vec3 pivot, const PlayerControls* keys,
                               const PlayerControlsMouse* pointer) {
  glm::vec2 d(0.0f);
  if (IsLocked() && pointer) d = pointer->mouse_delta;
  if (keys && keys->gamepad_controls) d += keys->freelook;

  Transform& target = target_transform->transform;
  const glm::vec3 saved_position = target.GetPosition();
  const glm::quat saved_rotation = target.GetRotation();
  const glm::vec3 saved_offset = rotated_offset;

  // The offset pitches by half the angle of the view, so looking up lowers the camera a little
  // rather than swinging it under the ground.
  const float yaw = d.x * freelook_speed_x * dt;
  // Pitch comes before yaw, for the offset as for the target below, and must use the target's
  // right axis before the yaw turns it. If the view pitches by 6 degrees, the offset pitches by 3.
  rotated_offset = AngleAxis(freelook_speed_y * d.y * -0.5f * dt, target.Right()) * rotated_offset;
  rotated_offset = AngleAxis(yaw, kUp) * rotated_offset;
  RotateAround(target, pivot, target.Right(), freelook_speed_y * -d.y * dt);
  RotateAround(target, pivot, kUp, yaw);

  // For a view without roll, an up.y of 0.2 is a pitch of about 78 degrees. Passing it undoes the
  // whole step, yaw included, and the offset must be restored with the pose or the two would drift
  // apart.
  if (target.Up().y < kMinTargetUp) {
    target.SetPositionAndRotation(saved_position, saved_rotation);
    rotated_offset = saved_offset;
  }
  EaseRotation(dt);
}

void TheCamera::EaseRotation(float dt) {
  const glm::quat to = target_transform->transform.GetRotation();
  transform().SetRotation(glm::normalize(glm::slerp(transform().GetRotation(), to, Share(move_speed, dt))));
}

void TheCamera::PositionUpdate(float dt, glm::vec3 pivot) {
  // Last frame's shake sits on top of the smoothed position; easing on from there would let the
  // shake build up over the frames.
  transform().Translate(-applied_shake_);
  applied_shake_ = glm::vec3(0.0f);
  // The target uses last frame's zoom, so a zoom change reaches the camera one frame later.
  const glm::vec3 goal = pivot + current_offset;
  target_transform->transform.SetPosition(goal);
  // Zoom scales the offset by 1 - current_zoom: at 0.25, (0, 8, -4) becomes (0, 6, -3). At 1 the
  // camera would sit on the pivot, and beyond that on its far side.
  current_offset = rotated_offset - rotated_offset * current_zoom;
  transform().SetPosition(glm::mix(transform().GetPosition(), goal, Share(move_speed, dt)));
}

void TheCamera::ShakeUpdate(float dt) {
  if (shake_timer <= 0.0f) return;
  shake_timer -= dt;
  const float pi = glm::pi<float>();
  // The axes swing at 4 and 3.5 cycles per second, so the path is not one repeated line. Each
  // reaches 0.02 units before shake_intensity scales it.
  shake_vector = glm::vec3(std::cos(shake_timer * pi * 8.0f) * 0.02f, std::sin(shake_timer * pi * 7.0f) * 0.02f, 0.0f);
  // Along the screen's axes, on top of the smoothed position.
  applied_shake_ = transform().GetRotation() * (shake_vector * shake_intensity);
  transform().Translate(applied_shake_);
}

// ---- operations -------------------------------------------------------------------------------

void TheCamera::MoveToTarget(glm::vec3 target) {
  // The new position contains no shake, so the next PositionUpdate must have none to subtract.
  applied_shake_ = glm::vec3(0.0f);
  transform().SetPosition(target + current_offset);
  if (target_transform) target_transform->transform.SetPosition(target + current_offset);
}

void TheCamera::Shake(float intensity, float duration) {
  // Replaces a running shake rather than adding to it; a duration of zero ends it.
  shake_intensity = intensity;
  shake_timer = duration;
}

bool TheCamera::IsLocked() const {
  const Input* in = Input::Find();
  return in && in->IsPointerLocked();
}

void TheCamera::SetLockMode(bool locked) {
  Input* in = Input::Find();
  // Returning early when nothing changes also leaves the pointer's visibility alone, so the calls
  // made each frame do not undo what OnFrame chose for gamepad mode.
  if (!in || in->IsPointerLocked() == locked) return;
  in->SetPointerLocked(locked);
  in->SetPointerVisible(!locked);
}

void TheCamera::ToggleLock() {
  if (freelook_mode == FreelookMode::Toggle) SetLockMode(!IsLocked());
}

bool TheCamera::IsFreeRotation() const {
  if (freelook_mode == FreelookMode::Never) return false;
  const PlayerControls* keys = PlayerControls::GetFirst();
  return IsLocked() || (keys && keys->gamepad_controls);
}

// ---- facing -----------------------------------------------------------------------------------

Transform& TheCamera::ViewTransform() const {
  if (const engine::Camera* c = cam.Get()) return c->transform();
  return transform();
}

glm::vec3 TheCamera::GetFacingFront() const {
  const Transform& view = ViewTransform();
  // Looking straight down, the top of the screen is forward.
  return FlatNormal(view.Forward(), FlatNormal(view.Up(), glm::vec3(0.0f, 0.0f, 1.0f)));
}

glm::vec3 TheCamera::GetFacingRight() const {
  const glm::vec3 front = GetFacingFront();
  // The fallback serves a view rolled onto its side, whose right axis is vertical. It is front
  // turned a quarter about the vertical: (0, 0, 1) gives (1, 0, 0).
  return FlatNormal(ViewTransform().Right(), glm::vec3(front.z, 0.0f, -front.x));
}

glm::quat TheCamera::GetRotation() const {
  const glm::vec3 front = GetFacingFront();
  // Yaw is measured from +z towards +x: a front of (0, 0, 1) gives 0 degrees and (1, 0, 0) gives
  // 90.
  return AngleAxis(glm::degrees(std::atan2(front.x, front.z)), kUp);
}

glm::quat TheCamera::GetFacingRotation() const { return Transform::LookRotation(GetFacingFront(), kUp); }

glm::vec3 TheCamera::GetAimDir(const engine::Component* character, float distance) const {
  const Transform& view = ViewTransform();
  const glm::vec3 aim = view.GetPosition() + view.Forward() * distance;
  // Aiming from the body at a point on the view's centre line makes up for the camera standing
  // elsewhere. Without a character the result is the view direction, as it is when body and aim
  // point coincide.
  const glm::vec3 from = character ? character->transform().GetPosition() : view.GetPosition();
  const glm::vec3 dir = aim - from;
  const float len = glm::length(dir);
  return len > 1e-6f ? dir / len : view.Forward();
}

// Worked back from the rig's eased position, so it trails a moving player and carries any shake
// applied this frame.
glm::vec3 TheCamera::GetTargetPos() const { return transform().GetPosition() - current_offset; }

glm::vec3 TheCamera::GetTargetPosOffsetFace(float dist) const { return GetTargetPos() + GetFacingFront() * dist; }

}  // namespace tw
