#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "PointerFixture.h"

using namespace tw;
using engine::TouchPhase;

namespace {

using PointerTouch = test::PointerFixture;

constexpr float kH = 720.0f;  // screen height of the headless input
const glm::vec2 kAnchor(640, 400);

TEST_F(PointerTouch, AFingerActsAsTheLeftButtonAtItsPoint) {
  const glm::vec3 spot(1, 0, 2);
  input.SetTouch(0, TouchPhase::Began, PixelOf(spot));
  Frame();
  EXPECT_EQ(Events(), "click, floor");
  EXPECT_TRUE(mouse->IsMouseHold());
  Frames(3);
  input.SetTouch(0, TouchPhase::Ended, PixelOf(spot));
  Frame();
  EXPECT_EQ(Events(), "click, floor, release");
  EXPECT_FALSE(mouse->IsMouseHold());
  for (const auto& p : points) EXPECT_LT(glm::distance(p, spot), 0.02f);
  // A tap shorter than a frame still clicks and releases.
  ClearLog();
  input.SetTouch(0, TouchPhase::Began, PixelOf(spot));
  input.SetTouch(0, TouchPhase::Ended, PixelOf(spot));
  Frames(2);
  EXPECT_EQ(Events(), "click, floor, release");
}

TEST_F(PointerTouch, ASecondFingerNeverTakesOverThePress) {
  input.SetTouch(0, TouchPhase::Began, kAnchor);
  Frame();
  input.SetTouch(1, TouchPhase::Began, kAnchor + glm::vec2(200, 0));
  Frame();
  EXPECT_EQ(Events(), "click, floor") << "only the first finger clicks";
  input.SetTouch(0, TouchPhase::Ended, kAnchor);
  Frame();
  EXPECT_EQ(Events(), "click, floor, release");
  // The finger left on the screen is no press: no holds, no joystick, however far it moves.
  input.SetTouch(1, TouchPhase::Moved, kAnchor + glm::vec2(200, -200));
  Frames(30);
  EXPECT_EQ(Events(), "click, floor, release");
  EXPECT_FALSE(mouse->IsMouseHold());
  EXPECT_FALSE(mouse->IsJoystickActive());
  input.SetTouch(1, TouchPhase::Ended, kAnchor);
  Frame();
  // The next finger down is the press again.
  input.SetTouch(0, TouchPhase::Began, kAnchor);
  Frame();
  EXPECT_EQ(events.back(), "floor");
}

TEST_F(PointerTouch, JoystickAnchorsWhereTheFingerWentDownAndFollowsTheDrag) {
  struct Step {
    const char* name;
    glm::vec2 drag;  // screen heights from the anchor, y down the screen as pixels are
    bool active;
    glm::vec2 dir;
  };
  const Step steps[] = {
      {"just down", {0, 0}, false, {0, 0}},
      {"below the threshold", {0.015f, 0}, false, {0, 0}},
      {"up by half a full push", {0, -0.04f}, true, {0, 0.5f}},
      {"right, past full", {0.12f, 0}, true, {1, 0}},
      {"diagonal, past full", {0.1f, 0.1f}, true, {0.70710678f, -0.70710678f}},
      {"back on the anchor", {0, 0}, true, {0, 0}},
      {"a little off again", {-0.01f, 0}, true, {0, 0}},
      {"left", {-0.04f, 0}, true, {-0.5f, 0}},
  };
  input.SetTouch(0, TouchPhase::Began, kAnchor);
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    input.SetTouch(0, TouchPhase::Moved, kAnchor + s.drag * kH);
    Frame();
    EXPECT_EQ(mouse->GetJoystickPos(), kAnchor);
    EXPECT_EQ(mouse->IsJoystickActive(), s.active);
    EXPECT_NEAR(mouse->GetJoystickDir().x, s.dir.x, 1e-4f);
    EXPECT_NEAR(mouse->GetJoystickDir().y, s.dir.y, 1e-4f);
  }
  input.SetTouch(0, TouchPhase::Ended, kAnchor);
  Frame();
  EXPECT_FALSE(mouse->IsJoystickActive());
  EXPECT_EQ(mouse->GetJoystickDir(), glm::vec2(0.0f));

  // A new press anchors afresh.
  const glm::vec2 elsewhere(200, 600);
  input.SetTouch(0, TouchPhase::Began, elsewhere);
  Frame();
  EXPECT_EQ(mouse->GetJoystickPos(), elsewhere);
  EXPECT_FALSE(mouse->IsJoystickActive());
}

TEST_F(PointerTouch, JoystickSettingsScaleTheDrag) {
  mouse->mobile_joystick_threshold = 0.05f;
  mouse->mobile_joystick_sensitivity = 0.2f;
  MouseDown(kAnchor);  // the mouse drives it the same way
  Frame();
  input.MovePointer(kAnchor + glm::vec2(0, -0.04f * kH));
  Frame();
  EXPECT_FALSE(mouse->IsJoystickActive());
  input.MovePointer(kAnchor + glm::vec2(0, -0.1f * kH));
  Frame();
  EXPECT_TRUE(mouse->IsJoystickActive());
  EXPECT_NEAR(mouse->GetJoystickDir().y, 0.5f, 1e-4f);
  MouseUp(kAnchor);
  Frame();
  EXPECT_FALSE(mouse->IsJoystickActive());
}

// Two fingers placed symmetrically about the screen centre at a distance and an angle (degrees,
// counter-clockwise as the player sees the screen).
void PlaceFingers(engine::Input& input, float dist, float degrees, TouchPhase phase) {
  const float a = glm::radians(degrees);
  const glm::vec2 half = glm::vec2(std::cos(a), -std::sin(a)) * (dist * 0.5f);
  const glm::vec2 c(640, 360);
  input.SetTouch(0, phase, c - half);
  input.SetTouch(1, phase, c + half);
}

TEST_F(PointerTouch, PinchAndTwistAreMeasuredFromTheSecondFrameOfTwoFingers) {
  struct Step {
    float dist, degrees;
    float zoom, rotate;
  };
  const Step steps[] = {
      {200, 0, 0, 0},          // first frame of the pinch: only recorded
      {272, 0, 0.1f, 0},       // spread by a tenth of the screen height
      {272, 0, 0, 0},          // still
      {200, 20, -0.1f, 20},    // closer, turned counter-clockwise
      {200, -10, 0, -30},      // clockwise
      {200, 50, 0, 45},        // 60 degrees in one frame: clamped
      {200, -10, 0, -45},
  };
  input.SetTouch(0, TouchPhase::Began, {500, 360});
  Frame();
  bool first = true;
  for (const auto& s : steps) {
    SCOPED_TRACE(testing::Message() << s.dist << " at " << s.degrees);
    PlaceFingers(input, s.dist, s.degrees, first ? TouchPhase::Began : TouchPhase::Moved);
    first = false;
    Frame();
    EXPECT_TRUE(mouse->IsDoubleTouch());
    EXPECT_NEAR(mouse->GetTouchZoom(), s.zoom, 1e-4f);
    EXPECT_NEAR(mouse->GetTouchRotate(), s.rotate, 1e-3f);
    EXPECT_FALSE(mouse->IsJoystickActive()) << "a second finger ends the joystick";
  }
  // Back to one finger: the pinch ends, and a new pinch starts by recording again.
  input.SetTouch(1, TouchPhase::Ended, {0, 0});
  Frame();
  EXPECT_FALSE(mouse->is_zoom_mode);
  EXPECT_FALSE(mouse->IsDoubleTouch());
  EXPECT_EQ(mouse->GetTouchZoom(), 0.0f);
  input.SetTouch(1, TouchPhase::Began, {100, 100});
  Frame();
  EXPECT_EQ(mouse->GetTouchZoom(), 0.0f);
  EXPECT_EQ(mouse->GetTouchRotate(), 0.0f);
}

TEST_F(PointerTouch, ThreeFingersAreNoPinch) {
  PlaceFingers(input, 200, 0, TouchPhase::Began);
  Frame();
  input.SetTouch(2, TouchPhase::Began, {100, 100});
  PlaceFingers(input, 400, 30, TouchPhase::Moved);
  Frame();
  EXPECT_EQ(mouse->GetTouchZoom(), 0.0f);
  EXPECT_EQ(mouse->GetTouchRotate(), 0.0f);
  EXPECT_FALSE(mouse->is_zoom_mode);
}

}  // namespace
