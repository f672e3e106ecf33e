// A frame of the bundled farm with 300 creatures on it against the same frame without any,
// measured in the same run: 100 hens wandering round the yard and the field's edges, 100 dogs
// following the player, who walks a circle, and 100 rabbits wandering among the rocks, trees and
// fences, steering round them. All stand within sight of the camera, so none is switched off.
// Each iteration is one whole frame (0.02 s): the creatures' thinking, their probes and paths,
// and the physics steps of their bodies. The summary gives the cost of the 300 per frame.
#include <benchmark/benchmark.h>

#include <spdlog/spdlog.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/RatioReporter.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshService.h"
#include "engine/physics/PhysicsService.h"
#include "game/content/CharacterData.h"
#include "game/content/ContentLibrary.h"
#include "game/core/PlayerData.h"
#include "game/creatures/Character.h"
#include "game/player/PlayerCharacter.h"

using namespace tw;

namespace {

constexpr float kDt = 0.02f;
constexpr int kPerKind = 100;
constexpr double kTargetNsPerFrame = 2.0e6;  // the 300, on one core
const char* const kKinds[] = {"chicken", "dog", "rabbit"};

struct Farm {
  engine::Runtime rt;
  engine::Input& input = rt.AddService<engine::Input>();
  engine::TemplateLibrary& templates = rt.AddService<engine::TemplateLibrary>();
  engine::SceneManager& scenes = rt.AddService<engine::SceneManager>(rt, templates);
  PlayerCharacter* player = nullptr;
  float walk = 0.0f;

  explicit Farm(bool creatures) {
    PlayerData::Unload();
    ContentLibrary::Attach(templates);
    engine::PhysicsService::Of(rt);
    engine::NavMeshService::Of(rt);
    scenes.LoadNow("Farm");
    player = PlayerCharacter::GetFirst();
    rt.Frame(kDt);
    // The farm's own animals go, so that "no creatures" means none.
    for (Character* c : std::vector<Character*>(Character::GetAll())) rt.Destroy(c->object());
    rt.Frame(kDt);
    if (creatures) Populate();
    for (int i = 0; i < 50; ++i) Step();  // everyone starts
  }
  ~Farm() { PlayerData::Unload(); }

  // Round the yard, the path and the field's edges, within 18 of the camera on the player.
  void Populate() {
    engine::Random random(7);
    const glm::vec3 centre = player->transform().GetPosition();
    for (const char* kind : kKinds) {
      const CharacterData* data = CharacterData::Get(kind);
      for (int i = 0; i < kPerKind; ++i) {
        const float a = random.Range(0.0f, 6.2831853f), r = random.Range(2.0f, 14.0f);
        Character::Create(data, centre + glm::vec3(std::cos(a) * r, 0.0f, std::sin(a) * r));
      }
    }
  }

  // The player walks a slow circle, so the dogs keep following.
  void Step() {
    walk += kDt * 0.3f;
    const glm::vec3 at = player->transform().GetPosition();
    player->transform().SetPosition(glm::vec3(-6.0f + std::cos(walk) * 3.0f, at.y, -1.0f + std::sin(walk) * 3.0f));
    rt.Frame(kDt);
  }
};

void BM_FarmFrame(benchmark::State& state) {
  const bool creatures = state.range(0) != 0;
  auto farm = std::make_unique<Farm>(creatures);
  for (auto _ : state) farm->Step();
  state.counters["creatures"] = static_cast<double>(Character::GetAll().size());
  farm.reset();
}
BENCHMARK(BM_FarmFrame)->ArgName("creatures")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(400);

using tw::bench::RatioReporter;

}  // namespace

int main(int argc, char** argv) {
  spdlog::set_level(spdlog::level::warn);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto ns = [&](const std::string& prefix) {
    for (const auto& [name, value] : reporter.ns)
      if (name.rfind(prefix, 0) == 0) return value;
    return 0.0;
  };
  const double without = ns("BM_FarmFrame/creatures:0");
  const double with = ns("BM_FarmFrame/creatures:1");
  if (without > 0 && with > 0) {
    std::printf("\nfarm frame without creatures %.3f ms, with %d: %.3f ms (x %.2f)\n", without / 1e6, 3 * kPerKind,
                with / 1e6, with / without);
    std::printf("the %d creatures cost %.3f ms a frame; aim under %.1f ms%s\n", 3 * kPerKind, (with - without) / 1e6,
                kTargetNsPerFrame / 1e6, with - without > kTargetNsPerFrame ? "  OVER" : "");
  }
  benchmark::Shutdown();
  return 0;
}
