#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "tests/game/player/PlayerFixture.h"

namespace tw {
namespace {

using engine::KeyCode;
using test::PlayerFixture;

using PlayerMove = PlayerFixture;

TEST_F(PlayerMove, KeysWalkTheBodyAtItsSpeedAndTurnItThatWay) {
  Floor();
  PlayerCharacter& p = Player({0, 0, 0});
  Frames(5);
  ASSERT_TRUE(p.IsGrounded());
  input.PressKey(KeyCode::D);
  Frames(60);
  const glm::vec3 pos = p.transform().GetPosition();
  EXPECT_GT(pos.x, 3.0f);
  EXPECT_NEAR(pos.z, 0.0f, 0.01f);
  EXPECT_NEAR(pos.y, 0.0f, 0.02f) << "walking on flat ground neither sinks nor lifts";
  EXPECT_NEAR(glm::length(p.GetMove()), p.move_speed, 0.05f);
  EXPECT_TRUE(p.IsMoving());
  EXPECT_NEAR(p.GetFacing().x, 1.0f, 1e-4f);
  EXPECT_NEAR(p.transform().Forward().x, 1.0f, 1e-3f) << "a quarter turn at 180 degrees a second is long done";
  EXPECT_FALSE(p.IsAutoMove());

  input.ReleaseKey(KeyCode::D);
  Frames(50);
  EXPECT_FALSE(p.IsMoving());
  EXPECT_LT(glm::length(p.GetMove()), 0.01f);
  EXPECT_NEAR(p.GetFacing().x, 1.0f, 1e-4f) << "a stopped body keeps its facing";
}

// Walking straight up a ramp that rises towards +Z, the body resting on it at the start.
struct PlayerSlope : PlayerFixture, ::testing::WithParamInterface<float> {};

TEST_P(PlayerSlope, GroundUpToTheLimitFallingBeyond) {
  const float degrees = GetParam();
  const bool ground = degrees <= 45.0f;
  const float rad = glm::radians(degrees);
  const glm::quat tilt = engine::Transform::Euler({-degrees, 0, 0});
  // The ramp's top face passes through the origin.
  Box("Ramp", tilt * glm::vec3(0, -0.5f, 0), {10, 1, 40}, tilt);
  const float rest = 0.35f / std::cos(rad) - 0.35f + 0.01f;
  PlayerCharacter& p = Player({0, rest, 0});
  const float start_y = rest;

  Frames(2);
  input.PressKey(KeyCode::W);
  int grounded_frames = 0;
  for (int i = 0; i < 50; ++i) {
    Frames(1);
    grounded_frames += p.IsGrounded() ? 1 : 0;
  }
  const float climbed = p.transform().GetPosition().y - start_y;
  if (ground) {
    EXPECT_EQ(grounded_frames, 50);
    EXPECT_GT(climbed, 1.0f) << "the walk follows the slope up";
    EXPECT_NEAR(glm::length(p.GetMove()), p.move_speed, 0.3f) << "at the same speed as on the flat";
  } else {
    EXPECT_EQ(grounded_frames, 0);
    EXPECT_LT(climbed, 0.05f);
    EXPECT_LT(p.GetMove().y, -1.0f) << "falling is added to the walk";
    EXPECT_LT(p.jump_vect.y, -10.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Degrees, PlayerSlope, ::testing::Values(45.0f, 46.0f));

TEST_F(PlayerMove, AJumpHoldsItsUpwardSpeedThenFallsBackAtItsGravity) {
  Floor();
  PlayerCharacter& p = Player({0, 0, 0});
  int jumps = 0;
  p.onJump.Add([&] { ++jumps; });
  Frames(5);

  // Without can_jump the button does nothing.
  input.PressKey(KeyCode::LeftControl);
  Frames(1);
  input.ReleaseKey(KeyCode::LeftControl);
  Frames(2);
  EXPECT_EQ(jumps, 0);

  p.can_jump = true;
  input.PressKey(KeyCode::LeftControl);
  Frames(1);
  input.ReleaseKey(KeyCode::LeftControl);
  ASSERT_EQ(jumps, 1);
  EXPECT_TRUE(p.IsJumping());

  std::vector<float> vy;
  float peak = 0.0f;
  for (int i = 0; i < 200 && (vy.size() < 30 || !p.IsGrounded()); ++i) {
    if (i < 3 || !p.IsGrounded()) p.Jump();  // ignored while the jump is held and in the air
    Frames(1);
    vy.push_back(p.jump_vect.y);
    peak = std::max(peak, p.transform().GetPosition().y);
  }
  EXPECT_EQ(jumps, 1);
  ASSERT_GT(vy.size(), 40u);
  // 0.5 s at 10 up: the 25 steps after the press.
  for (size_t i = 0; i < 24; ++i) EXPECT_FLOAT_EQ(vy[i], 10.0f) << "step " << i;
  // Then back towards -20 by 20 per second per second: 0.4 a step.
  for (size_t i = 27; i + 1 < vy.size(); ++i) {  // the last step is on the ground
    if (vy[i - 1] <= -20.0f + 1e-4f) {
      EXPECT_FLOAT_EQ(vy[i], -20.0f);
    } else {
      EXPECT_NEAR(vy[i] - vy[i - 1], -0.4f, 1e-4f) << "step " << i;
    }
  }
  EXPECT_GT(peak, 3.0f);
  EXPECT_TRUE(p.IsGrounded());
  Frames(10);
  EXPECT_NEAR(p.transform().GetPosition().y, 0.0f, 0.05f) << "landed";
  EXPECT_LT(p.jump_vect.y, 0.0f) << "landing keeps the vertical speed it had";
}

// With a very high blend rate the velocity is the wanted one at once, so it can be read. A frame
// of 0.05 s runs two physics steps before the frame update, which ends a walk within 0.35 of a
// floor point: the second step is the first to steer.
struct PlayerApproach : PlayerFixture, ::testing::WithParamInterface<std::pair<float, float>> {};

TEST_P(PlayerApproach, AWalkSlowsDownOverTheLastTenthOfItsSpeed) {
  const auto [distance, speed] = GetParam();
  Floor();
  PlayerCharacter& p = Player({0, 0, 0});
  p.move_accel = 1000.0f;
  Frames(3);
  p.MoveTo(p.transform().GetPosition() + glm::vec3(0, 0, distance));
  rt.Frame(0.05f);
  EXPECT_NEAR(glm::length(p.GetMove()), speed, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(DistanceAndSpeed, PlayerApproach,
                         ::testing::Values(std::pair{0.05f, 0.5f}, std::pair{0.2f, 2.0f}, std::pair{3.0f, 4.0f}));

TEST_F(PlayerMove, AWalkIntoAWallEndsAfterJustOverASecond) {
  Floor();
  Box("Wall", {0, 1.5f, 1.0f}, {10, 3, 0.5f});
  PlayerCharacter& p = Player({0, 0, 0});
  Frames(2);
  p.MoveTo({0, 0, 5});
  int frames = 0;
  while (p.IsAutoMove() && frames < 200) {
    Frames(1);
    ++frames;
  }
  EXPECT_GT(frames, 50) << "not before the walk is a second old";
  EXPECT_LE(frames, 60);
  EXPECT_LT(p.transform().GetPosition().z, 0.45f) << "the wall held it";
}

// A walk to an object ends with its use on arrival, unless the stick takes over on the way.
TEST_F(PlayerMove, TheStickCancelsAWalkAndItsPendingUse) {
  Floor();
  for (bool stick : {false, true}) {
    SCOPED_TRACE(stick ? "stick" : "no stick");
    int uses = 0;
    Selectable& target = Usable({0, 0, 6}, uses);
    PlayerCharacter& p = Player({0, 0, 0});
    Frames(2);
    p.InteractWith(&target, target.GetPosition());
    EXPECT_EQ(p.GetAutoSelectTarget(), &target);
    Frames(10);
    if (stick) {
      input.PressKey(KeyCode::A);
      Frames(2);  // the body reads the record the controls made the frame before
      input.ReleaseKey(KeyCode::A);
      EXPECT_FALSE(p.IsAutoMove());
      EXPECT_EQ(p.GetAutoSelectTarget(), nullptr);
    }
    Frames(150);
    EXPECT_EQ(uses, stick ? 0 : 1);
    EXPECT_FALSE(p.IsAutoMove());
    EXPECT_EQ(p.GetAutoSelectTarget(), nullptr);
    if (!stick) {
      const float left = glm::distance(p.transform().GetPosition(), target.GetPosition());
      EXPECT_LT(left, target.use_range) << "used on arrival";
      EXPECT_GT(left, 1.0f) << "the body coasts to a stop short of the object";
    }
    rt.Destroy(p.object());
    rt.Destroy(target.object());
    Frames(1);
  }
}

}  // namespace
}  // namespace tw
