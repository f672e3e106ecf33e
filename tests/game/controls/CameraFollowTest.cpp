/*
 * Checks how the rig finds its target, eases after it, zooms, orbits and shakes, with input fed in
 * by the tests and time advanced in fixed steps of 0.02 s. Two poses matter: target_transform
 * holds the pose aimed for, and the rig's own transform eases towards it, so a settled RigPos()
 * needs a long run of frames while TargetPos() can be checked after one. Zoom and offset are state
 * of the camera and carry over between the cases of a table unless the test resets them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "CameraFixture.h"

using namespace tw;
using engine::KeyCode;
using test::ExpectVec;

namespace {

using CameraFollow = test::CameraFixture;

TEST_F(CameraFollow, WithoutAPlayerTheCameraStaysAndTheFirstFrameWithOneOnlyTakesIt) {
  // Away from the origin, so that following the object would visibly move the rig from its start
  // at kOffset.
  player->transform.SetPosition({3, 0, 3});
  const glm::vec3 start = RigPos();
  Frames(5);
  ExpectVec(RigPos(), start);
  EXPECT_FALSE(camera->follow_target);

  MakePlayer();
  // The frame that finds the player fills follow_target and leaves the rig where it is; movement
  // starts with the next frame.
  Frame();
  EXPECT_EQ(camera->follow_target.Get(), player);
  ExpectVec(RigPos(), start);
  Frame();
  EXPECT_GT(glm::distance(RigPos(), start), 0.1f) << "now it follows";
  Frames(200);
  ExpectVec(RigPos(), glm::vec3(3, 0, 3) + kOffset);
  ExpectVec(camera->GetTargetPos(), {3, 0, 3});
}

TEST_F(CameraFollow, ADesignerSetTargetIsFollowedInsteadOfThePlayer) {
  engine::Object& cart = rt.CreateObject("Cart");
  cart.transform.SetPosition({-4, 0, 2});
  camera->follow_target = engine::Ref<engine::Object>(&cart);
  // Settle() also creates a player, standing at the origin. Had the rig taken it, it would rest at
  // kOffset and not at the cart's (-4, 0, 2) plus kOffset.
  Settle();
  ExpectVec(RigPos(), glm::vec3(-4, 0, 2) + kOffset);
}

// A mover earlier in the frame order, like the player's own per-frame work.
class Mover : public engine::Component {
 public:
  glm::vec3 step{0.0f};
  void OnFrame() override { transform().Translate(step); }
};

TEST_F(CameraFollow, FollowsWhereThePlayerStandsAtTheEndOfThisFrame) {
  Settle();
  Mover& mover = player->AddComponent<Mover>();
  mover.step = {0.1f, 0, 0};
  // Checks that the target is computed after the mover has run: a target taken earlier in the
  // frame would be 0.1 behind in x, far outside the tolerance. The 100 frames also give the rig's
  // lag time to become constant for the loop below.
  for (int i = 0; i < 100; ++i) {
    Frame();
    ExpectVec(TargetPos(), player->transform.GetPosition() + kOffset, 1e-4f);
  }
  // Walking steadily, the camera trails by a constant lag and moves by the same step every
  // frame: no frame-to-frame jitter.
  glm::vec3 before = RigPos();
  for (int i = 0; i < 20; ++i) {
    Frame();
    ExpectVec(RigPos() - before, mover.step, 1e-4f);
    before = RigPos();
  }
}

TEST_F(CameraFollow, MoveToTargetPlacesTheCameraAtOnce) {
  Settle();
  // No frame runs between this call and the checks, so the jump cannot be the work of easing.
  camera->MoveToTarget({10, 0, -6});
  ExpectVec(RigPos(), glm::vec3(10, 0, -6) + kOffset);
  ExpectVec(camera->GetTargetPos(), {10, 0, -6});
}

TEST_F(CameraFollow, WheelZoomStopsAtHalfAndDoubleTheOffset) {
  struct Case {
    float wheel_steps;  // per frame, for 20 frames
    float zoom;
    float offset_scale;
  };
  // The offset is scaled by 1 - zoom: a zoom of 0.5 gives half the offset, -1 gives double. Zoom
  // is not reset between cases, so the third starts at -1 and has to climb 1.5 in small steps, 20
  // x 0.2 = 4 wheel steps in all, before it stops at the same limit.
  const Case cases[] = {{1.0f, 0.5f, 0.5f}, {-1.0f, -1.0f, 2.0f}, {0.2f, 0.5f, 0.5f}};
  Settle();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wheel_steps);
    for (int i = 0; i < 20; ++i) {
      input.AddScroll(c.wheel_steps);
      Frame();
    }
    EXPECT_FLOAT_EQ(camera->current_zoom, c.zoom);
    Frames(200);
    ExpectVec(RigPos(), kOffset * c.offset_scale);
    ExpectVec(camera->current_offset, kOffset * c.offset_scale);
  }
  // Other limits are the designer's.
  camera->zoom_in_max = 0.25f;
  // The zoom stands at 0.5 from the last case, so the lowered limit has to pull it back even
  // though the wheel asks for more.
  input.AddScroll(10.0f);
  Frame();
  EXPECT_FLOAT_EQ(camera->current_zoom, 0.25f);
}

TEST_F(CameraFollow, AZoomReachesTheTargetOneFrameLater) {
  Settle();
  input.AddScroll(1.0f);
  // This frame places the target with the zoom it had before the wheel was read, so the new 0.5
  // shows in the target's position one frame later.
  Frame();
  EXPECT_FLOAT_EQ(camera->current_zoom, 0.5f);
  ExpectVec(TargetPos(), kOffset);
  Frame();
  ExpectVec(TargetPos(), kOffset * 0.5f);
}

// The horizontal angle of the offset, in degrees from -Z towards -X (a turn about +Y).
float OffsetYaw(glm::vec3 offset) { return glm::degrees(std::atan2(-offset.x, -offset.z)); }

TEST_F(CameraFollow, TheTurnKeysOrbitAtRotateSpeed) {
  struct Case {
    KeyCode key;
    bool inverted;
    float degrees_after_one_second;
  };
  const Case cases[] = {
      {KeyCode::E, false, 90.0f},
      {KeyCode::Q, false, -90.0f},
      {KeyCode::E, true, -90.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(engine::KeyName(c.key) + std::string(c.inverted ? " inverted" : ""));
    camera->inverted_rotate = c.inverted;
    // The offset and the target's rotation are separate state that an orbit turns together. Both
    // go back to the start pose, or the next case would begin from the last one's angle with
    // position and view out of step.
    camera->rotated_offset = kOffset;
    camera->target_transform->transform.SetRotation(engine::Transform::Euler({45, 0, 0}));
    Settle();
    input.PressKey(c.key);
    // 50 frames of 0.02 s make one second, 1.8 degrees a frame. A turn of +90 takes the offset
    // from (0, 5, -5) to (-5, 5, 0), which OffsetYaw reads as atan2(5, 0) = 90.
    Frames(50);
    input.ReleaseKey(c.key);
    EXPECT_NEAR(OffsetYaw(camera->rotated_offset), c.degrees_after_one_second, 1e-3f);
    EXPECT_NEAR(camera->rotated_offset.y, kOffset.y, 1e-4f);
    EXPECT_NEAR(glm::length(camera->rotated_offset), glm::length(kOffset), 1e-4f);
    // Once settled, the camera stands on the turned offset and still looks at the player.
    Frames(200);
    ExpectVec(RigPos(), camera->rotated_offset);
    ExpectVec(camera->GetFacingFront(), -glm::normalize(glm::vec3(camera->rotated_offset.x, 0, camera->rotated_offset.z)));
  }
}

TEST_F(CameraFollow, TwistOrbitsAndPinchZooms) {
  Settle();
  const glm::vec2 c(640, 360);
  auto fingers = [&](float dist, float degrees, engine::TouchPhase phase) {
    const float a = glm::radians(degrees);
    // Screen y grows downwards, so the sine is negated to make positive degrees turn
    // counter-clockwise as seen on the screen.
    const glm::vec2 half = glm::vec2(std::cos(a), -std::sin(a)) * (dist * 0.5f);
    input.SetTouch(0, phase, c - half);
    input.SetTouch(1, phase, c + half);
  };
  fingers(200, 0, engine::TouchPhase::Began);
  Frame();
  fingers(272, 9, engine::TouchPhase::Moved);  // spread by 0.1 screen heights, twisted 9 degrees
  Frame();
  // 9 degrees of twist x 10 per degree = 90 degrees a second, for one frame.
  EXPECT_NEAR(OffsetYaw(camera->rotated_offset), 1.8f, 1e-3f);
  EXPECT_NEAR(camera->current_zoom, 0.1f, 1e-4f);
}

TEST_F(CameraFollow, ShakeStaysWithinTwoHundredthsOnEachScreenAxisAndLeavesNoDrift) {
  Settle();
  const glm::vec3 rest = RigPos();
  camera->Shake(1.0f, 0.5f);
  float largest = 0.0f;
  // 30 frames are 0.6 s, longer than the 0.5 s shake, so the loop also covers its end and the rig
  // must be back at rest afterwards.
  for (int i = 0; i < 30; ++i) {
    Frame();
    // Undoing the rig's rotation expresses the displacement in the camera's own axes: x and y lie
    // across the screen, z along the view, where no shake is allowed.
    const glm::vec3 local = glm::inverse(rig->transform.GetRotation()) * (RigPos() - rest);
    EXPECT_LE(std::abs(local.x), 0.02f + 1e-5f);
    EXPECT_LE(std::abs(local.y), 0.02f + 1e-5f);
    EXPECT_NEAR(local.z, 0.0f, 1e-5f);
    largest = std::max(largest, glm::length(local));
  }
  EXPECT_GT(largest, 0.01f) << "it did shake";
  ExpectVec(RigPos(), rest, 1e-5f);
  EXPECT_LE(camera->shake_timer, 0.0f);
}

}  // namespace
