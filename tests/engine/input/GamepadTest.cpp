/*
 * Drives Input with a virtual SDL controller and reads the result back. SetUp attaches the device
 * and pumps once so that Input opens it. A test then changes the virtual pad, calls Pump() to
 * carry SDL's events into HandleEvent, and calls OnFrameBegin() before it reads buttons or axes.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"

using namespace tw::engine;

// A real trip through SDL's GameController API with one of SDL's virtual pads: plugging in,
// buttons and sticks, unplugging. No display is needed.
namespace {

class GamepadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping returns from SetUp here, so device stays -1 and TearDown has nothing to detach.
    if (!in.StartGamepads()) GTEST_SKIP() << "SDL cannot start its game controller subsystem here";
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    // Button indices start at 0, so the count is the last index used plus one.
    desc.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
    desc.name = "Test Pad";
    device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    Pump();
    ASSERT_TRUE(in.IsPadConnected(0));
    // SDL finds a joystick by instance id only once it is open. Input opens it while handling the
    // event that reports the new device, so Pump() has to come first.
    joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(joystick, nullptr);
  }
  void TearDown() override {
    // The unplugging test detaches the pad itself, hence the check that the index still belongs to
    // a virtual device.
    if (device >= 0 && SDL_JoystickIsVirtual(device)) SDL_JoystickDetachVirtual(device);
  }

  // What the window does every frame.
  void Pump() {
    SDL_Event e;
    // SDL updates its joysticks here, which turns values set on the virtual pad into events.
    SDL_PumpEvents();
    while (SDL_PollEvent(&e)) in.HandleEvent(e);
  }

  Input in;
  int device = -1;
  SDL_Joystick* joystick = nullptr;
};

TEST_F(GamepadTest, ButtonsAndAxesArriveThroughTheMapping) {
  EXPECT_EQ(in.PadName(0), "Test Pad");
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -16384);
  Pump();
  in.OnFrameBegin();
  EXPECT_TRUE(in.GetPadButtonDown(0, PadButton::A));
  EXPECT_FALSE(in.GetPadButton(0, PadButton::B));
  EXPECT_FLOAT_EQ(in.GetPadAxis(0, PadAxis::LeftX), 1.0f);
  // -16384 is half of the negative range. The tolerance leaves room for dividing by 32767 or
  // 32768.
  EXPECT_NEAR(in.GetPadAxis(0, PadAxis::LeftY), -0.5f, 1e-3f);
}

TEST_F(GamepadTest, UnpluggingReleasesWhatWasHeldAndFreesTheSlot) {
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, 1);
  Pump();
  in.OnFrameBegin();
  ASSERT_TRUE(in.GetPadButton(0, PadButton::Start));
  ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0);
  Pump();
  in.OnFrameBegin();
  EXPECT_FALSE(in.IsPadConnected(0));
  EXPECT_FALSE(in.GetPadButton(0, PadButton::Start));
  EXPECT_EQ(in.PadCount(), 0);
}

}  // namespace
