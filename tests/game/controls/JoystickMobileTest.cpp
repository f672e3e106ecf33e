/*
 * Drives the on-screen joystick with simulated touches in a headless world and checks both its
 * state and the vertices it hands to the renderer. Each test sets a touch on the input service,
 * runs 0.02 s frames, then reads the canvas alpha, the pin position or the last frame's overlays.
 * A touch shows its effect only after a frame has run, so the order is always touch, frame, check.
 */
#include <gtest/gtest.h>

#include <memory>

#include "PointerFixture.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderService.h"
#include "game/controls/JoystickMobile.h"

using namespace tw;
using engine::TouchPhase;

namespace {

class Joystick : public test::PointerFixture {
 protected:
  Joystick() {
    // The raw pointer is taken before the move, because the render service owns the renderer from
    // then on.
    auto r = std::make_unique<engine::NullRenderer>();
    null = r.get();
    render = &rt.AddService<engine::RenderService>(rt, std::move(r));
    joystick = &rt.CreateObject("Joystick").AddComponent<JoystickMobile>();
  }

  // Every vertex the overlay drew last frame.
  std::vector<glm::vec2> Drawn() const {
    std::vector<glm::vec2> out;
    for (const auto& list : null->LastOverlays())
      for (const auto& v : list.vertices) out.push_back(v.position);
    return out;
  }

  engine::NullRenderer* null = nullptr;
  engine::RenderService* render = nullptr;
  JoystickMobile* joystick = nullptr;
};

const glm::vec2 kAnchor(300, 500);

TEST_F(Joystick, FadesInWhileActiveAndOutAfterTheRelease) {
  Frame();
  EXPECT_EQ(joystick->canvas.alpha, 0.0f);
  EXPECT_TRUE(Drawn().empty());
  input.SetTouch(0, TouchPhase::Began, kAnchor);
  Frame();
  EXPECT_EQ(joystick->canvas.alpha, 0.0f) << "a press alone shows nothing";
  input.SetTouch(0, TouchPhase::Moved, kAnchor + glm::vec2(60, 0));
  Frame();
  // Alpha climbs 0.08 per 0.02 s frame, so 12 frames give 0.96 and the 13th would give 1.04 but
  // stops at 1.
  EXPECT_NEAR(joystick->canvas.alpha, 0.08f, 1e-5f);
  EXPECT_FALSE(Drawn().empty());
  Frames(11);
  EXPECT_NEAR(joystick->canvas.alpha, 0.96f, 1e-4f);
  Frames(2);
  EXPECT_EQ(joystick->canvas.alpha, 1.0f) << "a quarter of a second, then it stays";
  input.SetTouch(0, TouchPhase::Ended, kAnchor);
  Frame();
  EXPECT_NEAR(joystick->canvas.alpha, 0.92f, 1e-4f);
  Frames(13);
  EXPECT_EQ(joystick->canvas.alpha, 0.0f);
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(Joystick, HiddenWhilePlacingAConstruction) {
  EnterBuildMode();
  input.SetTouch(0, TouchPhase::Began, kAnchor);
  Frame();
  input.SetTouch(0, TouchPhase::Moved, kAnchor + glm::vec2(60, 0));
  Frames(10);
  // The touch does drive the joystick, and ten frames would bring alpha to 0.8, so the zero below
  // comes from build mode.
  EXPECT_TRUE(mouse->IsJoystickActive());
  EXPECT_EQ(joystick->canvas.alpha, 0.0f);
}

TEST_F(Joystick, RingSitsOnTheAnchorAndTheKnobFollowsTheDrag) {
  struct Case {
    const char* name;
    glm::ivec2 viewport;    // the renderer's pixels for the input's 1280 x 720
    glm::vec2 drag;         // pixels on the input's screen
    glm::vec2 pin;          // canvas units from the ring's centre
  };
  // The pin travels at most 50 units: 28.8 pixels push it halfway, to 25, while 100 pixels stop at
  // the limit.
  const Case cases[] = {
      {"full push right", {1280, 720}, {100, 0}, {50, 0}},
      {"half push up", {1280, 720}, {0, -28.8f}, {0, -25}},
      {"high-density screen", {2560, 1440}, {0, 100}, {0, 50}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    render->SetViewport(c.viewport);
    input.SetTouch(0, TouchPhase::Began, kAnchor);
    Frame();
    input.SetTouch(0, TouchPhase::Moved, kAnchor + c.drag);
    // Twenty frames outlast the 13-frame fade, so the overlay is checked at full alpha.
    Frames(20);
    EXPECT_EQ(joystick->rect.position, kAnchor) << "canvas units are pixels on a 720-pixel screen";
    EXPECT_NEAR(joystick->pin.position.x, c.pin.x, 1e-3f);
    EXPECT_NEAR(joystick->pin.position.y, c.pin.y, 1e-3f);

    // Everything drawn lies within the ring or the knob at its place, in the renderer's pixels.
    const float scale = static_cast<float>(c.viewport.y) / 720.0f;
    // On the 1440-pixel viewport the scale is 2: the anchor lands at (600, 1000) and the knob at
    // (600, 1100).
    const glm::vec2 centre = kAnchor * scale;
    const glm::vec2 knob = centre + c.pin * scale;
    const float ring = (joystick->ring_size * 0.5f + 2.0f) * scale;
    const float pin = (joystick->pin_size * 0.5f * 1.06f + 2.0f) * scale;
    const auto drawn = Drawn();
    ASSERT_FALSE(drawn.empty());
    bool reaches_ring = false, knob_centre = false;
    for (glm::vec2 p : drawn) {
      EXPECT_TRUE(glm::distance(p, centre) <= ring || glm::distance(p, knob) <= pin + 2.0f * scale)
          << p.x << ", " << p.y;
      // The bound above would also hold if only the knob were drawn, so some vertex must lie
      // beyond the ring's radius less 2 units.
      reaches_ring = reaches_ring || glm::distance(p, centre) > ring - 4.0f * scale;
      knob_centre = knob_centre || glm::distance(p, knob) < 1e-3f;
    }
    EXPECT_TRUE(reaches_ring);
    EXPECT_TRUE(knob_centre) << "the knob is drawn where it was pushed";
    input.SetTouch(0, TouchPhase::Ended, kAnchor);
    Frames(20);
  }
}

}  // namespace
