/*
 * Steers the player through a camera rig with keys and touches, and checks which way the body
 * walks, what ends a walk it makes by itself and when its pointer handlers go away. The fixture
 * makes the floor, the player and the pointer controls, while the tests call Rig before their
 * first frame, since the yaw can differ. Input set between two frames is acted on by the frames
 * after it, so the tests alternate between setting input and stepping.
 */
#include <gtest/gtest.h>

#include <utility>

#include "engine/render/Camera.h"
#include "game/controls/PlayerControlsMouse.h"
#include "game/controls/TheCamera.h"
#include "tests/game/player/PlayerFixture.h"

namespace tw {
namespace {

using engine::KeyCode;
using engine::TouchPhase;
using test::PlayerFixture;

// The body with the camera rig and the pointer controls of a scene; the rig looks along `yaw`.
struct PlayerPointer : PlayerFixture {
  PlayerPointer() {
    Floor();
    player = &Player({0, 0, 0});
    mouse = &rt.CreateObject("Pointer").AddComponent<PlayerControlsMouse>();
  }
  // The batch holds creation back until follow_offset is set and the camera child exists. At yaw 0
  // the 45 degree pitch turns (0, 0, -8) into about (0, 5.7, -5.7), so the rig is above and behind
  // the player and looks down at it.
  void Rig(float yaw) {
    engine::Runtime::CreationBatch batch(rt);
    engine::Object& rig = rt.CreateObject("Rig");
    const glm::quat look = engine::Transform::Euler({45, yaw, 0});
    rig.transform.SetPositionAndRotation(look * glm::vec3(0, 0, -8), look);
    rig.AddComponent<TheCamera>().follow_offset = look * glm::vec3(0, 0, -8);
    rt.CreateObject("Eye", &rig).AddComponent<engine::Camera>();
  }

  PlayerCharacter* player = nullptr;
  PlayerControlsMouse* mouse = nullptr;
};

// The yaw of the rig, and the way W then walks.
struct PlayerCameraYaw : PlayerPointer, ::testing::WithParamInterface<std::pair<float, glm::vec3>> {};

TEST_P(PlayerCameraYaw, TheStickWalksAwayFromTheCamera) {
  const auto [yaw, way] = GetParam();
  Rig(yaw);
  Frames(2);
  input.PressKey(KeyCode::W);
  Frames(30);
  const glm::vec3 walked = player->transform().GetPosition();
  EXPECT_GT(glm::dot(walked, way), 1.0f);
  // Taking away the part along way leaves the sideways and vertical drift: (0.005, 0, 2) with way
  // (0, 0, 1) leaves 0.005. This needs way to be a unit vector.
  EXPECT_NEAR(glm::length(walked - way * glm::dot(walked, way)), 0.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Yaw, PlayerCameraYaw,
                         ::testing::Values(std::pair{0.0f, glm::vec3(0, 0, 1)}, std::pair{90.0f, glm::vec3(1, 0, 0)},
                                           std::pair{180.0f, glm::vec3(0, 0, -1)}));

TEST_F(PlayerPointer, TheTouchJoystickWalksAndTwoFingersStopAWalk) {
  Rig(0);
  Frames(2);
  const glm::vec2 anchor(640, 500);
  input.SetTouch(0, TouchPhase::Began, anchor);
  Frames(1);
  // The finger goes from y = 500 to y = 428, as screen y shrinks upwards. Began had a frame of its
  // own before it is replaced here.
  input.SetTouch(0, TouchPhase::Moved, anchor + glm::vec2(0, -0.1f * 720));  // dragged up the screen
  Frames(30);
  ASSERT_TRUE(mouse->IsJoystickActive());
  EXPECT_GT(player->transform().GetPosition().z, 1.0f) << "up the screen is forward";
  EXPECT_NEAR(player->transform().GetPosition().x, 0.0f, 0.01f);
  input.SetTouch(0, TouchPhase::Ended, anchor);
  Frames(30);

  // The body needs well over a second for 6 units, so the walk is still under way when the fingers
  // land five frames later.
  player->MoveTo(player->transform().GetPosition() + glm::vec3(6, 0, 0));
  Frames(5);
  ASSERT_TRUE(player->IsAutoMove());
  input.SetTouch(0, TouchPhase::Began, {300, 300});
  input.SetTouch(1, TouchPhase::Began, {600, 300});
  Frames(2);
  EXPECT_FALSE(player->IsAutoMove()) << "a pinch or a twist takes over";
}

TEST_F(PlayerPointer, ThePointerHandlersGoWithThePlayer) {
  Rig(0);
  Frames(1);
  EXPECT_EQ(mouse->onClickFloor.Count(), 1u);
  EXPECT_EQ(mouse->onClickObject.Count(), 1u);
  EXPECT_EQ(mouse->onHold.Count(), 1u);
  EXPECT_EQ(mouse->onRelease.Count(), 1u);
  rt.Destroy(player->object());
  Frames(1);
  EXPECT_EQ(mouse->onClickFloor.Count(), 0u);
  EXPECT_EQ(mouse->onClickObject.Count(), 0u);
  // A handler left behind would be called here on a destroyed player.
  mouse->onClickFloor.Invoke({1, 0, 1});  // reaches no dead player
}

}  // namespace
}  // namespace tw
