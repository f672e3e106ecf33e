#include "app/GameRun.h"

#include <csignal>
#include <cstdio>
#include <random>

#include "app/GameServices.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/audio/AudioService.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshService.h"
#include "engine/input/ReplayOptions.h"
#include "engine/platform/App.h"
#include "engine/platform/Version.h"
#include "engine/render/RenderService.h"
#include "game/console/Console.h"
#include "game/core/GraphicsSettings.h"
#include "game/controls/Bindings.h"
#include "game/core/GameOptions.h"
#include "game/core/PlayerData.h"
#include "game/core/SaveSystem.h"
#include "game/core/TheGame.h"

namespace tw::app {

namespace {

volatile std::sig_atomic_t g_interrupted = 0;
void OnInterrupt(int) { g_interrupted = 1; }

// Ctrl-C ends a run between frames, so it closes like any other end of a run.
class InterruptWatch : public engine::Service {
 public:
  explicit InterruptWatch(engine::Runtime& runtime) : runtime_(runtime) {}
  void OnFrameEnd() override {
    if (g_interrupted) runtime_.quit_requested = true;
  }

 private:
  engine::Runtime& runtime_;
};

}  // namespace

int GameRun::Run() {
  const auto started = std::filesystem::file_time_type::clock::now();
  engine::AppOptions app_options;
  app_options.headless = options_.headless;
  app_options.frames = options_.frames;
  app_options.dt = options_.dt;
  app_options.screenshot = options_.screenshot;
  engine::App app(app_options);
  engine::Runtime& rt = app.runtime();

  // Scripts that drive a headless run read the console's answers on standard output.
  Console::print_answers = options_.headless;
  uint64_t seed = options_.seed ? *options_.seed : std::random_device{}();
  rt.random.Seed(seed);
  GameServices services(rt, options_);
  if (!services.Scenes().Exists(options_.scene)) {
    std::string known;
    for (const auto& name : services.Scenes().SceneNames()) known += (known.empty() ? "" : ", ") + name;
    std::fprintf(stderr, "tillwork: unknown scene \"%s\" (scenes: %s)\n", options_.scene.c_str(),
                 known.empty() ? "none" : known.c_str());
    return 2;
  }
  engine::Input& input = rt.AddService<engine::Input>();
  // After input, so paths and sounds of a frame see that frame's devices.
  engine::NavMeshService::Of(rt);
  // A window plays through the sound device (silent, with one log line, where none opens);
  // headless runs never open one.
  if (!options_.headless) rt.AddService<engine::AudioService>(engine::AudioDeviceOptions{});
  engine::AudioService::Of(rt);
  std::string error;
  if (!app.Start(&error)) {
    spdlog::error("cannot open the game window: {} (--headless runs without one)", error);
    return 1;
  }
  // Kept for the whole run: the recorder writes as the frames go.
  engine::ReplaySession replay = engine::StartReplaySession(input, {options_.replay, options_.record, options_.screen});
  if (!replay.ok()) {
    for (const auto& e : replay.errors) std::fprintf(stderr, "tillwork: %s\n", e.c_str());
    return 2;
  }
  spdlog::info("tillwork {} ({}), data {}, saves {}, seed {}", engine::Version(), app.renderer().Name(),
               options_.DataDir().string(), options_.SaveDir().string(), seed);
  // Saves reach the disk from here on. A loaded save asks for its own scene at the end of a
  // frame; the run starts in it instead.
  SaveSystem::Open(options_.SaveDir(), options_.PrefsFile());
  SaveSystem::RemoveStrayFiles(started);
  GraphicsSettings::Start(engine::GraphicsQualities::FromName(options_.quality));
  // A replay holds devices and screen points: it plays with the default keys and interface
  // scale whatever this machine's player chose. What a run changes is kept either way.
  if (options_.replay.empty()) {
    Bindings::Get().Load(SaveSystem::Preferences());
    GameOptions::Load(SaveSystem::Preferences());
  } else {
    Bindings::Get().ResetToDefaults();
    GameOptions::Reset();
  }
  Bindings::Get().SaveChanges(true);
  GameOptions::SaveChanges(true);
  spdlog::info("options: {}, {}{}", GameOptions::Summary(), Bindings::Get().Changes(),
               options_.replay.empty() ? "" : " (a replay plays with the defaults)");
  std::string scene = options_.scene;
  if (!options_.load.empty()) {
    // Logged by the load, as a load from the menus is.
    TheGame::Load(options_.load);
    if (services.Scenes().Exists(rt.PendingSceneName())) scene = rt.PendingSceneName();
    rt.LoadScene("");
  }
  if (!services.Scenes().LoadNow(scene)) return 1;
  if (options_.load.empty())
    if (const PlayerData* pdata = PlayerData::Get())
      spdlog::info("save \"{}\": {}", pdata->filename,
                   pdata->IsNewGame() ? "a new game" : TheGame::DescribeSave(*pdata));

  rt.AddService<InterruptWatch>(rt);
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
  int status = app.Run();
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  spdlog::info("ran {} frames, {:.2f} s of game time, scene \"{}\"", app.FramesRun(), rt.time.time,
               rt.ActiveSceneName());
  if (status == 0 && !options_.screenshot.empty())
    spdlog::info("screenshot written to {}", options_.screenshot.string());
  if (!options_.save.empty()) {
    TheGame* game = TheGame::Get();
    // Saved only when the file under the name is the one this run wrote; the reason is logged.
    if (!game || !game->Save(options_.save)) {
      spdlog::error("--save {}: not saved{}", options_.save, game ? "" : " (the scene has no game manager)");
      status = status == 0 ? 1 : status;
    }
  }
  return status;
}

}  // namespace tw::app
