#pragma once
// The run loop. The app owns the runtime, and for a windowed run the window and the OpenGL
// renderer; a headless run draws into the null renderer, so it needs no display. Set up the
// runtime's services and scene between Start and Run:
//
//   App app(options);
//   if (!app.Start(&error)) ...;
//   app.runtime().AddService<...>();  app.runtime().LoadSceneNow("Farm");
//   return app.Run();
//
// Events from the window go to the runtime's Input service, if it has one. The app times every
// frame into the runtime's FrameStats and logs their summary when Run ends.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"

namespace tw::engine {

class FrameStats;
class RenderService;
class Runtime;

struct AppOptions {
  bool headless = false;
  int frames = 0;     // frames to run before stopping; 0: until the window closes or quit is asked
  double dt = 0.0;    // fixed frame time in seconds; 0: the real time (headless: 0.02)
  std::filesystem::path screenshot;  // written from the last frame of a windowed run
  double advert_load_seconds = 30.0;  // real seconds before the advert stand-in has one ready
  WindowDesc window;
  RendererSettings renderer;
};

class App {
 public:
  explicit App(AppOptions options = {});
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Opens the window and the renderer and adds the RenderService. False (and *error) when a
  // windowed run has no display or no OpenGL 3.3.
  bool Start(std::string* error = nullptr);
  // Runs frames until the window closes, the runtime asks to quit or the frame count is
  // reached, then writes the screenshot. Returns the exit status: 0, or 1 when the screenshot
  // was asked for and could not be written.
  int Run();
  // One frame: events, the runtime's frame, the swap. False when the run should stop.
  bool Step();

  Runtime& runtime() { return *runtime_; }
  Window* window() { return window_.get(); }  // null when headless
  RenderService& render_service() { return *render_service_; }
  Renderer& renderer();
  int FramesRun() const { return frames_run_; }
  const FrameStats& frame_stats() const { return *frame_stats_; }
  const AppOptions& options() const { return options_; }

 private:
  float NextDelta();

  AppOptions options_;
  // Declared before the runtime, so the GL context outlives the renderer the runtime owns.
  std::unique_ptr<Window> window_;
  std::unique_ptr<Runtime> runtime_;
  RenderService* render_service_ = nullptr;
  FrameStats* frame_stats_ = nullptr;
  int frames_run_ = 0;
  bool started_ = false;
  double last_time_ = -1.0;
};

}  // namespace tw::engine
