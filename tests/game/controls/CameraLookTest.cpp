/*
 * Checks the directions the camera reports, when each free look mode locks the pointer, and how
 * pointer motion and the gamepad look stick turn the view. Input events are applied first and take
 * effect in the next Frame(), so a press, its frame and then the motion is the usual order. A look
 * turns two things: the rotation of target_transform, which is the view, and rotated_offset, which
 * is where the camera stands around the player. Tests that loop over cases on one fixture put both
 * back before measuring again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CameraFixture.h"

using namespace tw;
using engine::InputEvent;
using engine::KeyCode;
using engine::Transform;
using test::ExpectVec;

namespace {

using CameraLook = test::CameraFixture;

// Degrees from +Z towards +X: (0, 0, 1) gives 0 and (1, 0, 0) gives 90.
float Yaw(glm::vec3 v) { return glm::degrees(std::atan2(v.x, v.z)); }
// Degrees above the horizontal.
float Elevation(glm::vec3 v) { return glm::degrees(std::atan2(v.y, glm::length(glm::vec2(v.x, v.z)))); }

TEST_F(CameraLook, FacingDirectionsFollowTheCameraYawOnly) {
  struct Case {
    float pitch, yaw;
  };
  // Pitch 90 is the hard case: the camera looks straight down, its forward vector has no
  // horizontal part, and flattening that vector could not yield the yaw of 30 that is still
  // expected.
  const Case cases[] = {{45, 0}, {30, 90}, {10, 180}, {60, -45}, {-20, 135}, {90, 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " yaw " << c.yaw);
    rig->transform.SetRotation(Transform::Euler({c.pitch, c.yaw, 0}));
    const float y = glm::radians(c.yaw);
    const glm::vec3 front(std::sin(y), 0, std::cos(y));
    const glm::vec3 right(std::cos(y), 0, -std::sin(y));
    ExpectVec(camera->GetFacingFront(), front);
    ExpectVec(camera->GetFacingRight(), right);
    ExpectVec(camera->GetRotation() * glm::vec3(0, 0, 1), front);
    ExpectVec(camera->GetRotation() * glm::vec3(1, 0, 0), right);
    ExpectVec(camera->GetFacingRotation() * glm::vec3(0, 0, 1), front);
    ExpectVec(camera->GetFacingRotation() * glm::vec3(0, 1, 0), {0, 1, 0});
  }
}

TEST_F(CameraLook, TargetAndAimQueries) {
  rig->transform.SetPositionAndRotation({0, 2, -4}, glm::quat(1, 0, 0, 0));  // level, looking along +Z
  // The target position is the rig's position minus this offset, here (0, 2, -4) - (0, 2, -4), the
  // origin. The offset is set by hand because no frame runs to compute it.
  camera->current_offset = {0, 2, -4};
  ExpectVec(camera->GetTargetPos(), {0, 0, 0});
  ExpectVec(camera->GetTargetPosOffsetFace(3), {0, 0, 3});
  // The point four units ahead of the camera is straight above the player at the origin.
  ExpectVec(camera->GetAimDir(keys, 4.0f), {0, 1, 0});
  // Without a player there is no point to aim from, and the result is the direction the camera
  // looks.
  ExpectVec(camera->GetAimDir(nullptr, 4.0f), {0, 0, 1});
  EXPECT_EQ(TheCamera::GetCamera(), camera->GetCam());
  EXPECT_NE(TheCamera::GetCamera(), nullptr);
}

TEST_F(CameraLook, HoldLocksThePointerWhileTheRightButtonIsHeld) {
  Settle(2);
  EXPECT_FALSE(camera->IsLocked());
  EXPECT_FALSE(camera->IsFreeRotation());
  input.Apply(InputEvent::Mouse(1, true, {400, 300}));
  Frame();
  EXPECT_TRUE(camera->IsLocked());
  EXPECT_FALSE(input.IsPointerVisible());
  EXPECT_TRUE(camera->IsFreeRotation());
  Frames(5);
  EXPECT_TRUE(camera->IsLocked());
  input.Apply(InputEvent::Mouse(1, false, {400, 300}));
  Frame();
  EXPECT_FALSE(camera->IsLocked());
  EXPECT_TRUE(input.IsPointerVisible());
}

TEST_F(CameraLook, ToggleFlipsOnEachRightClickAndABlockingPanelFreesIt) {
  camera->freelook_mode = FreelookMode::Toggle;
  Settle(2);
  // Press and release each get a frame of their own. The lock flips once per pair, so after an odd
  // number of clicks it is on, and letting the button go does not undo it.
  auto right_click = [this] {
    input.Apply(InputEvent::Mouse(1, true, {400, 300}));
    Frame();
    input.Apply(InputEvent::Mouse(1, false, {400, 300}));
    Frame();
  };
  right_click();
  EXPECT_TRUE(camera->IsLocked());
  EXPECT_FALSE(input.IsPointerVisible());
  right_click();
  EXPECT_FALSE(camera->IsLocked());
  right_click();
  EXPECT_TRUE(camera->IsLocked());

  BlockingPanel(true);
  Frame();
  EXPECT_FALSE(camera->IsLocked());
  EXPECT_TRUE(input.IsPointerVisible());
  Frames(3);
  EXPECT_FALSE(camera->IsLocked()) << "stays free while the panel is open";
  BlockingPanel(false);
  // Closing the panel must not bring the lock back by itself: if it did, this click would flip it
  // off again.
  right_click();
  EXPECT_TRUE(camera->IsLocked());
}

TEST_F(CameraLook, AlwaysAndNeverIgnoreTheButtons) {
  struct Case {
    FreelookMode mode;
    bool locked;
    bool free_with_gamepad;
  };
  const Case cases[] = {{FreelookMode::Always, true, true}, {FreelookMode::Never, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(engine::EnumName(c.mode));
    camera->freelook_mode = c.mode;
    // Two frames are enough to apply the new mode. For Never they also have to drop the lock left
    // over from the Always case.
    Settle(2);
    EXPECT_EQ(camera->IsLocked(), c.locked);
    input.Apply(InputEvent::Mouse(1, true, {400, 300}));
    Frame();
    input.Apply(InputEvent::Mouse(1, false, {400, 300}));
    Frame();
    EXPECT_EQ(camera->IsLocked(), c.locked);
    EXPECT_EQ(camera->IsFreeRotation(), c.locked);
    // No frame runs before the check, so IsFreeRotation() has to read the flag at once. Gamepad
    // use does not grant free rotation in Never mode.
    keys->gamepad_controls = true;
    EXPECT_EQ(camera->IsFreeRotation(), c.free_with_gamepad);
    keys->gamepad_controls = false;
    // Only Toggle mode answers a blocking panel, so Always locks again at once.
    BlockingPanel(true);
    Frame();
    EXPECT_EQ(camera->IsLocked(), c.locked);
    BlockingPanel(false);
  }
}

TEST_F(CameraLook, TheLockedPointerTurnsTheView) {
  camera->freelook_speed_x = 90.0f;
  Settle();
  input.Apply(InputEvent::Mouse(1, true, {400, 300}));
  // The lock is taken in this frame, before any motion is sent, so all 50 motions below count: 50
  // x 1.8 = 90 degrees.
  Frame();
  ASSERT_TRUE(camera->IsLocked());
  for (int i = 0; i < 50; ++i) {
    // Ten pixels right a frame: one unit of the pointer axis, 1.8 degrees at 90 a second.
    input.Apply(InputEvent::PointerMotion({400, 300}, {10, 0}));
    Frame();
  }
  EXPECT_NEAR(Yaw(-camera->rotated_offset), 90.0f, 1e-2f);
  // The view began 45 degrees down along +Z. A turn of 90 about the vertical keeps that pitch and
  // points it along +X, hence (1, -1, 0).
  ExpectVec(camera->target_transform->transform.Forward(), glm::normalize(glm::vec3(1, -1, 0)));
  // Free the pointer: the view stays where it was turned to.
  input.Apply(InputEvent::Mouse(1, false, {400, 300}));
  // The rig still has to ease onto the turned pose; the checks on its position and facing need
  // these frames.
  Frames(200);
  EXPECT_NEAR(Yaw(camera->GetFacingFront()), 90.0f, 1e-2f);
  ExpectVec(RigPos(), camera->rotated_offset);
}

TEST_F(CameraLook, LookingUpPitchesTheViewAndHalfAsMuchTheOffset) {
  camera->freelook_speed_y = 90.0f;
  Settle();
  input.Apply(InputEvent::Mouse(1, true, {400, 300}));
  Frame();
  const float view_before = Elevation(camera->target_transform->transform.Forward());
  const float offset_before = Elevation(camera->rotated_offset);
  input.Apply(InputEvent::PointerMotion({400, 300}, {0, -50}));  // up: five units, 9 degrees
  Frame();
  EXPECT_NEAR(Elevation(camera->target_transform->transform.Forward()) - view_before, 9.0f, 1e-2f);
  // Looking up lowers the camera: the offset starts 45 degrees above the horizontal and drops to
  // 40.5, while the view rises from -45 to -36.
  EXPECT_NEAR(Elevation(camera->rotated_offset) - offset_before, -4.5f, 1e-2f);
}

TEST_F(CameraLook, FreeLookStopsBeforeTheViewTipsOver) {
  struct Case {
    float pixels_per_frame;  // negative: up
    float last_pitch;        // the last pitch that keeps the target's up above 0.2
  };
  // Each frame turns 9 degrees, starting from pitch 45. The target's up has y = cos(pitch): cos 72
  // is about 0.31 and passes, cos 81 is about 0.16 and does not. Going down stops after 3 steps
  // (54, 63, 72), going up after 13 (36 down to -72), so 30 frames reach the limit either way.
  const Case cases[] = {{-50.0f, -72.0f}, {50.0f, 72.0f}};
  camera->freelook_speed_y = 90.0f;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pixels_per_frame);
    camera->target_transform->transform.SetRotation(Transform::Euler({45, 0, 0}));
    camera->rotated_offset = kOffset;
    Settle();
    input.Apply(InputEvent::Mouse(1, true, {400, 300}));
    for (int i = 0; i < 30; ++i) {
      input.Apply(InputEvent::PointerMotion({400, 300}, {0, c.pixels_per_frame}));
      Frame();
      EXPECT_GE(camera->target_transform->transform.Up().y, TheCamera::kMinTargetUp);
    }
    const glm::vec3 forward = camera->target_transform->transform.Forward();
    // Pitch counts downwards as positive and elevation upwards, hence the minus sign. The step
    // that would cross the limit is refused whole, not shortened, which is why the pitch rests on
    // 72 and not near 78.5, where the cosine reaches 0.2.
    EXPECT_NEAR(-Elevation(forward), c.last_pitch, 1e-2f);
    // The offset has to stop together with the view. If it went on turning at the limit, the
    // camera would keep sliding around the player while looking the same way.
    const glm::vec3 offset = camera->rotated_offset;
    input.Apply(InputEvent::PointerMotion({400, 300}, {0, c.pixels_per_frame}));
    Frame();
    ExpectVec(camera->target_transform->transform.Forward(), forward, 1e-5f);
    ExpectVec(camera->rotated_offset, offset, 1e-5f);
    input.Apply(InputEvent::Mouse(1, false, {400, 300}));
    Frame();
  }
}

TEST_F(CameraLook, GamepadLookStickTurnsTheViewUnlessFreeLookIsNever) {
  struct Case {
    FreelookMode mode;
    float yaw_after_one_second;
  };
  const Case cases[] = {{FreelookMode::Hold, 90.0f}, {FreelookMode::Toggle, 90.0f}, {FreelookMode::Never, 0.0f}};
  camera->freelook_speed_x = 90.0f;
  for (const auto& c : cases) {
    SCOPED_TRACE(engine::EnumName(c.mode));
    camera->freelook_mode = c.mode;
    camera->target_transform->transform.SetRotation(Transform::Euler({45, 0, 0}));
    camera->rotated_offset = kOffset;
    Settle();
    // Set by hand, as this fixture has no PlayerControlsGamepad to switch modes.
    keys->gamepad_controls = true;  // the arrows are the look stick
    input.PressKey(KeyCode::RightArrow);
    Frames(50);
    input.ReleaseKey(KeyCode::RightArrow);
    keys->gamepad_controls = false;
    EXPECT_NEAR(Yaw(-camera->rotated_offset), c.yaw_after_one_second, 1e-2f);
    // The stick turns the view without locking the pointer; the gamepad flag alone makes rotation
    // free in Hold and Toggle.
    EXPECT_FALSE(camera->IsLocked());
  }
}

TEST_F(CameraLook, InGamepadModeThePointerShowsOnlyWhileTheMouseIsInUse) {
  Settle(2);
  keys->gamepad_controls = true;
  Frames(60);
  EXPECT_FALSE(input.IsPointerVisible()) << "mouse unused for over a second";
  // Differs from the fixture's (400, 300), so it counts as motion and brings the pointer back. The
  // 60 frames after it, 1.2 s, hide it again.
  input.MovePointer({300, 300});
  Frame();
  EXPECT_TRUE(input.IsPointerVisible());
  Frames(60);
  EXPECT_FALSE(input.IsPointerVisible());
}

}  // namespace
