/*
 * Assembles a run and drives it frame by frame. Start chooses a window with OpenGL or the null
 * renderer and hands the renderer to a service the runtime owns; Run then repeats Step until it
 * returns false. Step does nothing before a successful Start. After that, window_ being null is
 * what marks a headless run, and event pumping, resizing and swapping are skipped.
 */
#include "engine/platform/App.h"

#include <algorithm>
#include <chrono>

#include <SDL.h>
#include <spdlog/spdlog.h>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/AdvertStandIn.h"
#include "engine/platform/FrameStats.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderService.h"

namespace tw::engine {
namespace {

constexpr double kHeadlessStep = 0.02;
// A debugger pause or a slow load must not become one enormous frame.
constexpr double kLongestFrame = 0.25;

double Seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

App::App(AppOptions options) : options_(std::move(options)), runtime_(std::make_unique<Runtime>()) {
  // Added here rather than in Start, so frame_stats() is valid from construction on.
  frame_stats_ = &runtime_->AddService<FrameStats>();
}

App::~App() {
  // The runtime's services (the renderer among them) go while the window's context still exists.
  runtime_.reset();
  window_.reset();
}

// Valid only after a successful Start, which sets render_service_.
Renderer& App::renderer() { return render_service_->renderer(); }

bool App::Start(std::string* error) {
  if (started_) return true;
  std::unique_ptr<Renderer> renderer;
  glm::ivec2 viewport = RenderService::kDefaultViewport;
  if (!options_.headless) {
    std::string why;
    // The window comes first because OpenGL needs its context. If the renderer then fails, the
    // window is dropped again and started_ stays false, so Start can be called again.
    window_ = Window::Create(options_.window, &why);
    if (!window_) {
      if (error) *error = why;
      return false;
    }
    auto gl = GLRenderer::Create(options_.renderer);
    if (!gl) {
      if (error) *error = "the OpenGL renderer could not start (see the log)";
      window_.reset();
      return false;
    }
    renderer = std::move(gl);
    viewport = window_->Size();
    window_->AddEventListener([this](const SDL_Event& event) {
      // Input is looked up for each event, so the service may be added after Start, and events
      // before that are dropped.
      if (Input* input = runtime_->GetService<Input>()) input->HandleEvent(event);
    });
  } else {
    renderer = std::make_unique<NullRenderer>(options_.renderer);
  }
  render_service_ = &runtime_->AddService<RenderService>(*runtime_, std::move(renderer), viewport);
  // The null render service is what keeps adverts from ever being ready in a headless run.
  runtime_->AddService<AdvertStandIn>(*runtime_, window_ ? render_service_ : nullptr, options_.advert_load_seconds);
  started_ = true;
  return true;
}

// A fixed dt wins, then the headless step; only a windowed run without dt reads the clock. Its
// first frame has no predecessor and counts as 1/60 s, and a gap of 0.4 s is cut to 0.25 s.
float App::NextDelta() {
  if (options_.dt > 0.0) return static_cast<float>(options_.dt);
  if (!window_) return static_cast<float>(kHeadlessStep);
  const double now = Seconds();
  const double dt = last_time_ < 0.0 ? 1.0 / 60.0 : std::clamp(now - last_time_, 0.0, kLongestFrame);
  last_time_ = now;
  return static_cast<float>(dt);
}

bool App::Step() {
  if (!started_) return false;
  const double frame_start = Seconds();
  if (window_) {
    if (!window_->PumpEvents()) return false;
    const glm::ivec2 size = window_->Size();
    // Passed on before the frame runs, so drawing and input work with the same size within it.
    render_service_->SetViewport(size);
    if (Input* input = runtime_->GetService<Input>()) input->SetScreenSize(size);
  }
  // Checked on both sides of the frame: a quit asked for earlier stops before another frame runs,
  // while one asked for during the frame still lets it be swapped, counted and timed.
  if (runtime_->quit_requested) return false;
  runtime_->Frame(NextDelta());
  if (window_) window_->Swap();
  ++frames_run_;
  // From the events to the swap: with vsync the wait for the screen counts, as the player sees it.
  frame_stats_->Add(Seconds() - frame_start);
  if (runtime_->quit_requested) return false;
  // With frames set to 3, the third Step runs its frame and then returns false, so exactly three
  // are run.
  return options_.frames <= 0 || frames_run_ < options_.frames;
}

int App::Run() {
  if (!started_) {
    spdlog::error("app: Run before a successful Start");
    return 1;
  }
  while (Step()) {
  }
  if (frames_run_ > 0) spdlog::info("frame time: {}", frame_stats_->Summary());
  if (options_.screenshot.empty()) return 0;
  if (frames_run_ == 0) {
    spdlog::error("screenshot: no frame was drawn; {} not written", options_.screenshot.string());
    return 1;
  }
  return renderer().Screenshot(options_.screenshot) ? 0 : 1;
}

}  // namespace tw::engine
