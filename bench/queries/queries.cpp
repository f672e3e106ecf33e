// Ground, ray and path queries on the bundled farm, and the farm's navigation-mesh build,
// each reported as a ratio to a trivial baseline measured in the same run (six analytic ray
// and plane tests: what a ground probe would cost with no physics engine at all), next to its
// target time.
#include <benchmark/benchmark.h>

#include "bench/common/RatioReporter.h"
#include <spdlog/spdlog.h>

#include <cstdio>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "bench/queries/FarmScene.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Runtime.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/nav/NavMeshService.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsService.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/NavMeshTool.h"
#include "game/player/PhysicsTool.h"

using namespace tw;

namespace {

// The bundled farm scene as the game loads it, with a walker standing in its yard. Loading is
// not what is measured.
struct Farm {
  static constexpr glm::vec3 kYard{-3.0f, 0.0f, -6.0f};
  // Across the farm: from behind the house, round the fenced field, to the far meadow.
  static constexpr glm::vec3 kAcrossFrom{-14.0f, 0.0f, 22.0f};
  static constexpr glm::vec3 kAcrossTo{22.0f, 0.0f, -12.0f};

  engine::Runtime rt;
  engine::Object* player = nullptr;
  Farm() {
    auto& templates = rt.AddService<engine::TemplateLibrary>();
    auto& scenes = rt.AddService<engine::SceneManager>(rt, templates);
    engine::NavMeshService::Of(rt);
    if (!scenes.LoadNow("Farm")) std::fprintf(stderr, "the bundled farm did not load\n");
    player = &rt.CreateObject("player");
    player->transform.SetPosition(kYard);
    auto& capsule = player->AddComponent<engine::CapsuleCollider>();
    capsule.center = {0, 1, 0};
    auto& rb = player->AddComponent<engine::Rigidbody>();
    rb.use_gravity = false;
    rb.freeze_rotation_x = rb.freeze_rotation_y = rb.freeze_rotation_z = true;
  }
  static std::unique_ptr<Farm>& Instance() {
    static std::unique_ptr<Farm> farm;
    return farm;
  }
  static Farm& Get() {
    if (!Instance()) Instance() = std::make_unique<Farm>();
    return *Instance();
  }
};

// A denser farm built in code (a hundred units square, 150 trees, rocks and crates, a fenced
// field), to see how the queries grow with the scene.
struct DenseFarm {
  engine::Runtime rt;
  DenseFarm() {
    engine::Runtime::CreationBatch batch(rt);
    bench::FarmScene::Build(rt);
  }
  static std::unique_ptr<DenseFarm>& Instance() {
    static std::unique_ptr<DenseFarm> farm;
    return farm;
  }
  static DenseFarm& Get() {
    if (!Instance()) Instance() = std::make_unique<DenseFarm>();
    return *Instance();
  }
};

void BM_Baseline(benchmark::State& state) {
  glm::vec3 origins[6];
  for (int i = 0; i < 6; ++i) origins[i] = {0.1f * static_cast<float>(i), 1.0f, 0.2f};
  const glm::vec3 dir{0, -1, 0}, plane_normal{0, 1, 0};
  for (auto _ : state) {
    float sum = 0.0f;
    for (const glm::vec3& o : origins) {
      benchmark::DoNotOptimize(o);
      float denom = glm::dot(dir, plane_normal);
      sum += -glm::dot(o, plane_normal) / denom;
    }
    benchmark::DoNotOptimize(sum);
  }
}

void BM_DetectGround(benchmark::State& state) {
  Farm& farm = Farm::Get();
  const engine::Transform& body = farm.player->transform;
  float distance;
  glm::vec3 normal;
  for (auto _ : state) {
    bool found = PhysicsTool::DetectGround(body, body.GetPosition() + glm::vec3(0, 1, 0), 1.1f, 0.5f,
                                           engine::LayerMask::All(), distance, normal);
    benchmark::DoNotOptimize(found);
  }
}

void BM_FindGroundPosition(benchmark::State& state) {
  Farm::Get();
  std::vector<glm::vec3> points;
  for (int i = 0; i < 256; ++i) points.push_back({-25.0f + 0.2f * static_cast<float>(i), 0, -20.0f + 0.16f * static_cast<float>(i)});
  size_t next = 0;
  glm::vec3 ground;
  for (auto _ : state) {
    bool found = PhysicsTool::FindGroundPosition(points[next], 50.0f, engine::LayerMask::Of(9), ground);
    benchmark::DoNotOptimize(found);
    next = (next + 1) & 255;
  }
}

void BM_Raycast(benchmark::State& state) {
  Farm::Get();
  engine::RaycastHit hit;
  for (auto _ : state) {
    // Across the farm at knee height, through the fenced field and past the well.
    bool found = PhysicsTool::RaycastCollision({-30, 0.5f, 4}, {60, 0, 0}, hit);
    benchmark::DoNotOptimize(found);
  }
}

void Path(benchmark::State& state, engine::Runtime& rt, glm::vec3 from, glm::vec3 to) {
  engine::NavMeshService::Of(rt).Mesh();
  size_t corners = 0;
  bool success = false;
  for (auto _ : state) {
    NavMeshTool::CalculatePath(from, to, 1,
                               [&](std::shared_ptr<NavMeshToolPath> p) {
                                 success = p->success;
                                 corners = p->path->size();
                               });
  }
  state.counters["corners"] = static_cast<double>(corners);
  if (!success) state.SkipWithError("no complete path across the farm");
}

void BM_PathAcrossFarm(benchmark::State& state) { Path(state, Farm::Get().rt, Farm::kAcrossFrom, Farm::kAcrossTo); }

void BM_PathAcrossDenseFarm(benchmark::State& state) {
  Path(state, DenseFarm::Get().rt, bench::FarmScene::kFarCornerA, bench::FarmScene::kFarCornerB);
}

void Build(benchmark::State& state, engine::Runtime& rt) {
  engine::NavMeshService& nav = engine::NavMeshService::Of(rt);
  for (auto _ : state) nav.Rebuild();
  state.counters["polygons"] = nav.Current() ? nav.Current()->Stats().polygons : 0;
}

void BM_NavMeshBuild(benchmark::State& state) { Build(state, Farm::Get().rt); }
void BM_NavMeshBuildDenseFarm(benchmark::State& state) { Build(state, DenseFarm::Get().rt); }

// One fixed step of the whole farm as the frame runs it: every collider checked for moves and
// field changes, the simulation, the player's pose written back.
void BM_PhysicsStep(benchmark::State& state) {
  Farm& farm = Farm::Get();
  engine::PhysicsService& physics = engine::PhysicsService::Of(farm.rt);
  auto* body = farm.player->GetComponent<engine::Rigidbody>();
  for (auto _ : state) {
    body->SetVelocity({0.01f, 0, 0});
    physics.OnPhysicsStep(engine::Time::kFixedStep);
  }
  state.counters["colliders"] = static_cast<double>(physics.Colliders().size());
}

using tw::bench::RatioReporter;

}  // namespace

BENCHMARK(BM_Baseline);
BENCHMARK(BM_DetectGround)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindGroundPosition)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PathAcrossFarm)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PathAcrossDenseFarm)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_NavMeshBuildDenseFarm)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv) {
  spdlog::set_level(spdlog::level::warn);  // a build logs once per iteration
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double base = reporter.ns.count("BM_Baseline") ? reporter.ns["BM_Baseline"] : 0.0;
  struct Target {
    const char* name;
    double limit_ns;  // 0: no target
  } targets[] = {{"BM_DetectGround", 5e3},     {"BM_FindGroundPosition", 0}, {"BM_Raycast", 0},
                 {"BM_PathAcrossFarm", 50e3}, {"BM_PathAcrossDenseFarm", 0},
                 {"BM_PhysicsStep", 0}, {"BM_NavMeshBuild/iterations:10", 200e6},
                 {"BM_NavMeshBuildDenseFarm/iterations:10", 0}};
  std::printf("\n%-32s %14s %14s %14s\n", "query", "time (us)", "x baseline", "target (us)");
  for (const Target& t : targets) {
    auto it = reporter.ns.find(t.name);
    if (it == reporter.ns.end()) continue;
    std::printf("%-32s %14.2f %14.0f %14s%s\n", t.name, it->second / 1e3, base > 0 ? it->second / base : 0.0,
                t.limit_ns > 0 ? std::to_string(static_cast<int>(t.limit_ns / 1e3)).c_str() : "-",
                t.limit_ns > 0 && it->second > t.limit_ns ? "  OVER" : "");
  }
  // Before the engine's own statics go.
  Farm::Instance().reset();
  DenseFarm::Instance().reset();
  benchmark::Shutdown();
  return 0;
}
