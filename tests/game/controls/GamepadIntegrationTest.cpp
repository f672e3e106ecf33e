/*
 * Checks that PlayerControlsGamepad turns pad state into what PlayerControls reports: movement,
 * look, one-frame presses, menu pulses and the switch between gamepad and other input. The tests
 * write raw axes and buttons for a pad slot, run a frame, then query the controls, which reach the
 * pad through the hooks the component links on them. Presses and pulses last one frame, so they
 * have to be read right after the frame that caused them.
 */
#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "engine/core/Log.h"
#include "game/controls/PlayerControlsGamepad.h"

using namespace tw;
using engine::PadAxis;
using engine::PadButton;

namespace {

class GamepadIntegration : public test::ControlsFixture {
 protected:
  // The integration looks for PlayerControls on its own object. The base constructor has already
  // made one, so linking can succeed here.
  GamepadIntegration() { pad = &controls->object().AddComponent<PlayerControlsGamepad>(); }
  PlayerControlsGamepad* pad = nullptr;
};

// No frame runs in this test: adding the component is enough to link the hooks. Gamepad mode
// itself stays off until a pad is used.
TEST_F(GamepadIntegration, LinksEveryHook) {
  EXPECT_TRUE(controls->gamepad_linked);
  EXPECT_FALSE(controls->gamepad_controls);
  for (bool linked : {bool(controls->gamepad_move), bool(controls->gamepad_freelook), bool(controls->gamepad_menu),
                      bool(controls->gamepad_dpad), bool(controls->gamepad_camera), bool(controls->gamepad_pause),
                      bool(controls->gamepad_action), bool(controls->gamepad_attack), bool(controls->gamepad_jump),
                      bool(controls->gamepad_craft), bool(controls->gamepad_use), bool(controls->gamepad_accept),
                      bool(controls->gamepad_cancel)})
    EXPECT_TRUE(linked);
}

TEST_F(GamepadIntegration, SticksMoveAndLookPastTheDeadZone) {
  input.SetPadAxis(0, PadAxis::LeftX, 0.1f);
  Frame();
  EXPECT_FALSE(controls->IsGamePad()) << "a stick resting inside its dead zone is no use of the pad";
  // With y at -0.8 the stick has length 1, full deflection, so the dead zone leaves both parts
  // unchanged. The zone works on the length of the push and not on each axis; otherwise x would
  // come out as 0.5 here, as it does below once y is 0.
  input.SetPadAxis(0, PadAxis::LeftX, 0.6f);
  input.SetPadAxis(0, PadAxis::LeftY, -0.8f);  // pushed away from the player: SDL's y is negative
  input.SetPadAxis(0, PadAxis::RightX, -1.0f);
  input.SetPadAxis(0, PadAxis::TriggerRight, 1.0f);
  Frame();
  EXPECT_TRUE(controls->IsGamePad());
  glm::vec3 m = controls->GetMove();
  EXPECT_NEAR(m.x, 0.6f, 1e-5f);
  EXPECT_NEAR(m.z, 0.8f, 1e-5f);
  EXPECT_NEAR(controls->GetFreelook().x, -1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(controls->GetRotateCam(), 1.0f);

  input.SetPadAxis(0, PadAxis::LeftX, 0.6f);
  input.SetPadAxis(0, PadAxis::LeftY, 0.0f);
  Frame();
  EXPECT_NEAR(controls->GetMove().x, 0.5f, 1e-5f) << "(0.6 - 0.2) / (1 - 0.2): slow near the dead zone";
}

TEST_F(GamepadIntegration, ButtonsPressForOneFrame) {
  input.SetPadButton(0, PadButton::A, true);
  Frame();
  EXPECT_TRUE(controls->IsPressAction());
  EXPECT_TRUE(controls->IsPressMenuAccept());
  EXPECT_TRUE(controls->IsPressUISelect());
  EXPECT_FALSE(controls->IsPressAttack());
  // A is still down in this frame, and holding it must not repeat the press.
  Frame();
  EXPECT_FALSE(controls->IsPressAction());
  struct Case {
    PadButton button;
    // A pointer to the query that should answer the button, so one loop can serve the whole table.
    bool (PlayerControls::*press)() const;
  };
  const Case cases[] = {{PadButton::X, &PlayerControls::IsPressAttack},
                        {PadButton::RightShoulder, &PlayerControls::IsPressJump},
                        {PadButton::Back, &PlayerControls::IsPressCraft},
                        {PadButton::Y, &PlayerControls::IsPressUIUse},
                        {PadButton::B, &PlayerControls::IsPressUICancel},
                        {PadButton::Start, &PlayerControls::IsPressPause}};
  for (const auto& c : cases) {
    SCOPED_TRACE(engine::PadButtonName(c.button));
    input.SetPadButton(0, c.button, true);
    Frame();
    EXPECT_TRUE((controls->*c.press)());
    input.SetPadButton(0, c.button, false);
    // The release needs its own frame, both to see the press end and to leave the button up for
    // the next case.
    Frame();
    EXPECT_FALSE((controls->*c.press)());
  }
}

TEST_F(GamepadIntegration, MenuStickAndDpadPulseOncePerPush) {
  input.SetPadButton(0, PadButton::Guide, true);  // any button switches to the pad
  Frame();
  input.SetPadAxis(0, PadAxis::LeftX, -0.9f);
  input.SetPadAxis(0, PadAxis::LeftY, -0.3f);
  Frame();
  EXPECT_EQ(controls->GetMenuMove(), glm::vec2(-1, 0)) << "snapped to the main direction";
  EXPECT_TRUE(controls->IsMenuPressLeft());
  // The stick is still pushed, but a push gives one pulse, so the menu does not run on while it is
  // held.
  Frame();
  EXPECT_EQ(controls->GetMenuMove(), glm::vec2(0, 0));
  input.SetPadAxis(0, PadAxis::LeftX, 0.0f);
  input.SetPadAxis(0, PadAxis::LeftY, 0.0f);
  // The stick has to be seen at rest for a frame before a new push can pulse again.
  Frame();
  input.SetPadAxis(0, PadAxis::LeftY, 1.0f);
  Frame();
  EXPECT_TRUE(controls->IsMenuPressDown());

  // The stick is still held down from the step before. Its pulse is spent, so the d-pad's press is
  // what shows, and it answers both the interface query and the menu query.
  input.SetPadButton(0, PadButton::DpadRight, true);
  Frame();
  EXPECT_TRUE(controls->IsUIPressRight());
  EXPECT_TRUE(controls->IsMenuPressRight());
  Frame();
  EXPECT_FALSE(controls->IsUIPressRight());
}

TEST_F(GamepadIntegration, ModeFollowsTheDeviceLastUsed) {
  Frame();
  EXPECT_FALSE(controls->IsGamePad()) << "no pad connected";
  input.SetPadButton(0, PadButton::A, true);
  Frame();
  EXPECT_TRUE(controls->IsGamePad());
  input.PressKey(engine::KeyCode::RightArrow);
  Frame();
  EXPECT_TRUE(controls->IsGamePad()) << "keys keep gamepad mode: the arrows are its look stick";
  EXPECT_EQ(controls->GetFreelook(), glm::vec2(1, 0));
  // The A button is still down here. A held button is no new use of the pad, so moving the pointer
  // wins and the mode leaves the gamepad.
  input.MovePointer({300, 200});
  Frame();
  EXPECT_FALSE(controls->IsGamePad());
  input.SetPadButton(0, PadButton::A, false);
  Frame();
  EXPECT_FALSE(controls->IsGamePad()) << "a release is no use";

  // From here the mode depends on whether the chosen slot has a pad, not on what was used last.
  // Slot 0 counts as connected since the test wrote a button to it.
  pad->auto_switch = false;
  Frame();
  EXPECT_TRUE(controls->IsGamePad()) << "without switching, a connected pad means gamepad mode";
  pad->pad_index = 3;
  Frame();
  EXPECT_FALSE(controls->IsGamePad()) << "slot 3 has no pad";
}

TEST_F(GamepadIntegration, RemovingTheIntegrationUnlinks) {
  input.SetPadButton(0, PadButton::A, true);
  Frame();
  ASSERT_TRUE(controls->IsGamePad());
  // Removal has to clear the hooks as well as the flags, or the controls would go on calling into
  // a component that no longer exists. The frame after it lets the removal take effect before the
  // checks.
  rt.Destroy(*pad);
  Frame();
  EXPECT_FALSE(controls->gamepad_linked);
  EXPECT_FALSE(controls->IsGamePad());
  EXPECT_FALSE(controls->gamepad_move);
  Frame();  // and the controls run on without it
}

// Uses a plain TEST with its own runtime because the fixture would put PlayerControls on the
// object, which is what must be absent here.
TEST(GamepadIntegrationAlone, WithoutControlsItSaysSoAndDoesNothing) {
  // Declared before the runtime, so it is already capturing when the component logs and is
  // destroyed after the runtime.
  engine::LogCapture log;
  engine::Runtime rt;
  rt.AddService<engine::Input>();
  auto& o = rt.CreateObject("Lonely");
  o.AddComponent<PlayerControlsGamepad>();
  rt.Frame(0.02f);
  EXPECT_TRUE(log.Contains("PlayerControlsGamepad on \"Lonely\": no PlayerControls on the same object"));
}

}  // namespace
