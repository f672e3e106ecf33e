#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context (loaded through epoxy).
// Nothing else in the engine touches SDL video, so headless runs never need a display.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

union SDL_Event;
struct SDL_Window;

namespace tw::engine {

struct WindowDesc {
  std::string title = "Tillwork";
  int width = 1280;
  int height = 720;
  bool resizable = true;
  bool vsync = true;
  bool fullscreen = false;  // borderless desktop fullscreen
};

class Window {
 public:
  using EventListener = std::function<void(const SDL_Event&)>;

  // Opens the window and makes its context current; nullptr (and *error) when there is no
  // display or no GL 3.3 core context.
  static std::unique_ptr<Window> Create(const WindowDesc& desc = {}, std::string* error = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Drains SDL's queue: handles quit, resize and F11, then hands every event to the listeners
  // in the order they were added. Returns false once a quit was requested.
  bool PumpEvents();
  int AddEventListener(EventListener listener);  // returns an id for RemoveEventListener
  void RemoveEventListener(int id);

  void Swap();

  glm::ivec2 Size() const;          // drawable size in pixels
  glm::ivec2 WindowSize() const;    // size in screen coordinates (differs on high-DPI screens)
  bool IsFullscreen() const { return fullscreen_; }
  void SetFullscreen(bool on);
  void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
  // Adaptive vsync, else vsync, else none, as the driver allows; quiet about refusals.
  void SetVsync(bool on);
  // What SetVsync got, for the log: "adaptive vsync", "vsync", "no vsync ...".
  const std::string& SwapMode() const { return swap_mode_; }
  void SetTitle(const std::string& title);

  bool QuitRequested() const { return quit_; }
  void RequestQuit() { quit_ = true; }

  SDL_Window* Handle() const { return window_; }

 private:
  Window() = default;

  SDL_Window* window_ = nullptr;
  std::string swap_mode_;
  void* context_ = nullptr;
  bool fullscreen_ = false;
  bool quit_ = false;
  int next_listener_id_ = 1;
  std::vector<std::pair<int, EventListener>> listeners_;
};

}  // namespace tw::engine
