#pragma once
// The game's camera rig, one per scene. It follows the first player from a fixed offset, orbits
// around it on the camera-turn keys and a two-finger twist, zooms along the offset on the wheel
// and a pinch, and has a free-look mode in which the locked pointer (or the look stick) turns
// the view both ways. Everything that turns input into world directions asks it which way is
// "forward", so pushing the stick up always walks away from the viewer.
//
// The rig eases towards a pose kept on a separate "CameraTarget" object: the orbit and the free
// look turn that pose, the follow places it, and every frame the rig moves a move_speed share of
// the way there. It runs after every other per-frame update, so it follows where the player
// stands at the end of this frame's physics steps.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace tw::engine {
class Camera;
class Object;
class Transform;
}  // namespace tw::engine

namespace tw {

class PlayerControls;
class PlayerControlsMouse;

// When the pointer is locked for free look. The numbers are written in templates; never renumber.
enum class FreelookMode {
  Hold = 0,     // while the right button is held
  Toggle = 10,  // a right click switches it on and off
  Always = 20,
  Never = 30,   // never locked, and no free look even with a gamepad
};
TW_ENUM(FreelookMode, Hold, Toggle, Always, Never)

class TheCamera : public engine::Component {
 public:
  // ---- settings
  float move_speed = 10.0f;     // share of the way to the target pose per second
  float rotate_speed = 90.0f;   // degrees per second per unit of camera-turn input
  float zoom_speed = 0.5f;      // zoom per wheel step
  float zoom_in_max = 0.5f;     // the offset shrinks to half
  float zoom_out_max = 1.0f;    // zoom may go down to -zoom_out_max: the offset doubles
  bool inverted_rotate = false;  // the camera-turn input, not the twist
  float rotate_speed_touch = 10.0f;  // orbit per degree of twist
  float zoom_speed_touch = 1.0f;     // zoom per unit of pinch
  FreelookMode freelook_mode = FreelookMode::Hold;
  float freelook_speed_x = 0.0f;  // degrees per second per unit of pointer axis or look stick
  float freelook_speed_y = 0.0f;
  engine::Ref<engine::Object> follow_target;  // absent: the first player's body
  glm::vec3 follow_offset{0.0f};              // from the followed object to the camera, at zoom 0

  // ---- run-time state
  engine::Ref<engine::Camera> cam;
  engine::Ref<engine::Object> target_transform;  // "CameraTarget": the pose the rig eases towards
  glm::vec3 rotated_offset{0.0f};  // follow_offset after orbiting
  glm::vec3 current_offset{0.0f};  // rotated_offset after zoom
  float current_rotate = 0.0f;     // orbit speed this frame, degrees per second
  float current_zoom = 0.0f;
  glm::vec3 shake_vector{0.0f};
  float shake_timer = 0.0f;
  float shake_intensity = 1.0f;

  static TheCamera* Get();
  // The rig's camera, or the scene's main camera without a rig.
  static engine::Camera* GetCamera();
  engine::Camera* GetCam() const { return cam.Get(); }

  // ---- which way the viewer faces, on the ground plane
  glm::quat GetRotation() const;  // about the vertical axis only, by the camera's yaw
  glm::vec3 GetFacingFront() const;
  glm::vec3 GetFacingRight() const;
  glm::quat GetFacingRotation() const;
  // From the character's body to the point `distance` ahead of the camera: ranged aiming in free
  // look. Takes the player's body component (PlayerCharacter).
  glm::vec3 GetAimDir(const engine::Component* character, float distance) const;

  // ---- the point the camera looks after
  glm::vec3 GetTargetPos() const;
  glm::vec3 GetTargetPosOffsetFace(float dist) const;

  // Puts the camera onto its place for `target` at once (a scene start).
  void MoveToTarget(glm::vec3 target);
  void Shake(float intensity, float duration);

  bool IsLocked() const;
  void SetLockMode(bool locked);
  void ToggleLock();  // in Toggle mode only
  bool IsFreeRotation() const;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("move_speed", &TheCamera::move_speed, {0, 10000})
        .Field("rotate_speed", &TheCamera::rotate_speed, {0, 1e5})
        .Field("zoom_speed", &TheCamera::zoom_speed, {0, 10000})
        .Field("zoom_in_max", &TheCamera::zoom_in_max, {-10000, 10000})
        .Field("zoom_out_max", &TheCamera::zoom_out_max, {-10000, 10000})
        .Field("inverted_rotate", &TheCamera::inverted_rotate)
        .Field("rotate_speed_touch", &TheCamera::rotate_speed_touch, {0, 1e5})
        .Field("zoom_speed_touch", &TheCamera::zoom_speed_touch, {0, 10000})
        .Field("freelook_mode", &TheCamera::freelook_mode)
        .Field("freelook_speed_x", &TheCamera::freelook_speed_x, {0, 1e5})
        .Field("freelook_speed_y", &TheCamera::freelook_speed_y, {0, 1e5})
        .Field("follow_target", &TheCamera::follow_target)
        .Field("follow_offset", &TheCamera::follow_offset, {-10000, 10000});
  }

  static constexpr float kMinTargetUp = 0.2f;  // free look stops before the view tips over
  static constexpr int kExecutionOrder = 1000;  // after every other per-frame update

 private:
  engine::Transform& ViewTransform() const;
  void SubscribePointer();
  void OrbitUpdate(float dt, glm::vec3 pivot);
  void FreelookUpdate(float dt, glm::vec3 pivot, const PlayerControls* keys, const PlayerControlsMouse* pointer);
  void EaseRotation(float dt);
  void PositionUpdate(float dt, glm::vec3 pivot);
  void ShakeUpdate(float dt);

  engine::Ref<PlayerControlsMouse> subscribed_;  // whose onRightClick toggles the lock
  glm::vec3 applied_shake_{0.0f};  // world offset the last shake frame added
};

}  // namespace tw
