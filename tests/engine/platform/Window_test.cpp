// Needs a display: CI runs the tests under Xvfb.
#include "engine/platform/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace tw::engine {
namespace {

// The reason for a failure goes into the caller's string, so a test can print it. The result may
// be null and has to be asserted before use.
std::unique_ptr<Window> Open(std::string& error) {
  WindowDesc desc;
  desc.width = 640;
  desc.height = 360;
  desc.vsync = false;
  return Window::Create(desc, &error);
}

// Puts the press in SDL's queue; the window sees it at its next PumpEvents.
void PushKey(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  SDL_PushEvent(&e);
}

TEST(Window, HandsEventsToListenersAndStopsOnQuit) {
  std::string error;
  auto window = Open(error);
  ASSERT_NE(window, nullptr) << error << " (window tests need a display: run them under xvfb-run)";
  EXPECT_EQ(window->Size(), glm::ivec2(640, 360));

  std::vector<Uint32> seen;
  const int id = window->AddEventListener([&](const SDL_Event& e) {
    // Opening a window can queue events of its own, so only the two types under test are recorded.
    if (e.type == SDL_KEYDOWN || e.type == SDL_QUIT) seen.push_back(e.type);
  });
  PushKey(SDLK_a);
  EXPECT_TRUE(window->PumpEvents());
  EXPECT_EQ(seen, std::vector<Uint32>{SDL_KEYDOWN});

  window->RemoveEventListener(id);
  PushKey(SDLK_b);
  window->PumpEvents();
  // The second key press came after the listener was removed, so the count stays at 1.
  EXPECT_EQ(seen.size(), 1u);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(window->PumpEvents());
  EXPECT_TRUE(window->QuitRequested());
}

TEST(Window, F11TogglesFullscreen) {
  std::string error;
  auto window = Open(error);
  ASSERT_NE(window, nullptr) << error << " (window tests need a display: run them under xvfb-run)";
  EXPECT_FALSE(window->IsFullscreen());
  PushKey(SDLK_F11);
  window->PumpEvents();
  EXPECT_TRUE(window->IsFullscreen());
  PushKey(SDLK_F11);
  window->PumpEvents();
  EXPECT_FALSE(window->IsFullscreen());
}

}  // namespace
}  // namespace tw::engine
