#include "app/GameRun.h"

#include <csignal>
#include <cstdio>
#include <random>

#include "app/GameServices.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Version.h"

namespace tw::app {

namespace {

volatile std::sig_atomic_t g_interrupted = 0;
void OnInterrupt(int) { g_interrupted = 1; }

}  // namespace

int GameRun::Run() {
  engine::Runtime rt;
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
  spdlog::info("tillwork {} ({}), data {}, saves {}, seed {}", engine::Version(),
               options_.headless ? "headless" : "window", options_.DataDir().string(), options_.SaveDir().string(),
               seed);

  if (!services.Scenes().LoadNow(options_.scene)) return 1;

  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
  const float dt = static_cast<float>(options_.dt > 0.0 ? options_.dt : 0.02);
  int frame = 0;
  while ((options_.frames == 0 || frame < options_.frames) && !rt.quit_requested && !g_interrupted) {
    rt.Frame(dt);
    ++frame;
  }
  spdlog::info("ran {} frames, {:.2f} s of game time, scene \"{}\"", frame, rt.time.time, rt.ActiveSceneName());
  return 0;
}

}  // namespace tw::app
