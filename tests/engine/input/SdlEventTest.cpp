/*
 * Feeds hand-built SDL events into an Input through HandleEvent, starts a frame with OnFrameBegin
 * and checks what the queries then report. The small builders zero an SDL_Event and fill in just
 * the fields a test needs. Presses, motion, scrolling and touches gather until OnFrameBegin, so
 * the tests send a frame's events first and ask afterwards.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"

using namespace tw::engine;

// SDL events as the window hands them over, built by hand: no display is needed.
namespace {

// The key symbol stays zero, so a test can pass only if the key is looked up by its scancode.
SDL_Event Key(Uint32 type, SDL_Scancode sc, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = sc;
  e.key.repeat = repeat;
  return e;
}

SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

SDL_Event Motion(int x, int y, int xrel, int yrel) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.xrel = xrel;
  e.motion.yrel = yrel;
  return e;
}

SDL_Event Wheel(float y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  // preciseY holds the fraction that the whole-number y loses: 0.5 becomes 0 there, so the half
  // step can only be read from preciseY.
  e.wheel.preciseY = y;
  e.wheel.y = static_cast<Sint32>(y);
  e.wheel.direction = direction;
  return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Window(Uint8 what, int w = 0, int h = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  e.window.data1 = w;
  e.window.data2 = h;
  return e;
}

TEST(InputSdl, KeysByScancodeAndRepeatsAreNoPresses) {
  Input in;
  in.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT));
  in.OnFrameBegin();
  EXPECT_TRUE(in.GetKeyDown(KeyCode::LeftShift));
  // The key is still held here. A repeat counted as a new press would make GetKeyDown true again
  // on this frame.
  in.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT, 1));
  in.OnFrameBegin();
  EXPECT_FALSE(in.GetKeyDown(KeyCode::LeftShift));
  EXPECT_TRUE(in.GetKey(KeyCode::LeftShift));
  in.HandleEvent(Key(SDL_KEYUP, SDL_SCANCODE_LSHIFT));
  in.OnFrameBegin();
  EXPECT_TRUE(in.GetKeyUp(KeyCode::LeftShift));
}

TEST(InputSdl, MouseButtonsAreNumberedLeftRightMiddle) {
  struct Case {
    Uint8 sdl;
    int ours;
  };
  // SDL numbers left 1, middle 2 and right 3, so right and middle change places on the way to 0,
  // 1, 2.
  for (Case c : {Case{SDL_BUTTON_LEFT, 0}, Case{SDL_BUTTON_RIGHT, 1}, Case{SDL_BUTTON_MIDDLE, 2}, Case{SDL_BUTTON_X1, 3}}) {
    SCOPED_TRACE(c.ours);
    Input in;
    in.HandleEvent(Button(SDL_MOUSEBUTTONDOWN, c.sdl, 640, 360));
    in.OnFrameBegin();
    for (int b = 0; b < Input::kMouseButtonCount; ++b) EXPECT_EQ(in.GetMouseButtonDown(b), b == c.ours) << b;
    EXPECT_EQ(in.PointerPosition(), glm::vec2(640, 360));
  }
}

TEST(InputSdl, TouchCopiesOfTheMouseAreDropped) {
  Input in;
  // SDL_TOUCH_MOUSEID marks mouse events that SDL makes up from touches. Counting them would let
  // one finger act both as a touch and as a button.
  in.HandleEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID));
  in.OnFrameBegin();
  EXPECT_FALSE(in.GetMouseButton(0));
}

TEST(InputSdl, MotionAndWheel) {
  Input in;
  in.HandleEvent(Motion(100, 50, 100, 50));
  in.HandleEvent(Motion(100, 50, 7, -3));  // relative mode: the pointer stays, the motion counts
  in.HandleEvent(Wheel(1.0f));
  in.HandleEvent(Wheel(0.5f, SDL_MOUSEWHEEL_FLIPPED));
  in.OnFrameBegin();
  EXPECT_EQ(in.PointerPosition(), glm::vec2(100, 50));
  // The relative motions add up over the frame, 100 + 7 and 50 - 3, whatever the absolute position
  // does.
  EXPECT_EQ(in.PointerDelta(), glm::vec2(107, 47));
  // A flipped wheel counts with its sign turned: 1.0 - 0.5 = 0.5.
  EXPECT_FLOAT_EQ(in.Scroll(), 0.5f);
}

TEST(InputSdl, FingersGetSmallIndicesAndWindowPixels) {
  Input in;
  // Finger positions come as fractions of the window, so the size must be known first: 0.5 of 1000
  // x 500 gives (500, 250).
  in.SetScreenSize({1000, 500});
  in.HandleEvent(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.5f));
  in.HandleEvent(Finger(SDL_FINGERDOWN, 42, 0.1f, 0.2f));
  in.OnFrameBegin();
  ASSERT_EQ(in.TouchCount(), 2);
  EXPECT_EQ(in.Touches()[0].id, 0);
  EXPECT_EQ(in.Touches()[0].position, glm::vec2(500, 250));
  EXPECT_EQ(in.Touches()[1].id, 1);
  EXPECT_EQ(in.Touches()[1].position, glm::vec2(100, 100));

  // The first finger lifts and a new one lands before the next frame: the new one must not
  // take index 0 while the old one still has its ended frame to show.
  in.HandleEvent(Finger(SDL_FINGERUP, 9001, 0.5f, 0.5f));
  in.HandleEvent(Finger(SDL_FINGERDOWN, 77, 0.9f, 0.9f));
  in.OnFrameBegin();
  ASSERT_EQ(in.TouchCount(), 3);
  EXPECT_EQ(in.Touches()[0].phase, TouchPhase::Ended);
  EXPECT_EQ(in.Touches()[2].id, 2);
  EXPECT_EQ(in.Touches()[2].phase, TouchPhase::Began);
  // Drops the touch that ended, which frees its index for the next finger.
  in.OnFrameBegin();
  in.HandleEvent(Finger(SDL_FINGERDOWN, 78, 0.0f, 0.0f));
  in.OnFrameBegin();
  // Fingers 42 and 77 still hold 1 and 2, so the newcomer gets 0 and stands first in the list
  // although it landed last.
  EXPECT_EQ(in.Touches()[0].id, 0) << "index 0 is free again once its ended frame was shown";
  EXPECT_EQ(in.Touches()[0].phase, TouchPhase::Began);
}

TEST(InputSdl, WindowResizeAndFocusLoss) {
  Input in;
  in.HandleEvent(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 1920, 1080));
  // The new size can be read at once, with no OnFrameBegin in between.
  EXPECT_EQ(in.ScreenSize(), glm::ivec2(1920, 1080));
  in.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_W));
  in.OnFrameBegin();
  // No SDL_KEYUP is sent, so the release seen next frame has to come from the focus loss itself.
  in.HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  in.OnFrameBegin();
  EXPECT_FALSE(in.GetKey(KeyCode::W));
  EXPECT_TRUE(in.GetKeyUp(KeyCode::W)) << "a key held while the window lost focus must not stick";
}

}  // namespace
