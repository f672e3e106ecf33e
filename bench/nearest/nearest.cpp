// Nearest-object queries on a farm full of selectables: 10,000 of them over a 100 x 100 field,
// asked 500 times per frame as 500 creatures would. Each benchmark iteration is one frame of
// 500 queries. Each query runs through the selectables' index and, as "/linear:1", as the walk
// over the active list that the index must agree with. The baseline, measured in the same run,
// is the same 500 walks over a packed array of the same positions: what the walk costs with no
// engine objects behind it. "Moving" frames first move 500 selectables, as walking creatures.
#include <benchmark/benchmark.h>

#include "bench/common/RatioReporter.h"
#include <spdlog/spdlog.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "game/content/SAction.h"
#include "game/content/TheData.h"
#include "game/world/Selectable.h"

using namespace tw;

namespace {

constexpr int kSelectables = 10000;
constexpr int kQueriesPerFrame = 500;
constexpr float kHalfSize = 50.0f;  // the farm spans -50..50 on x and z
constexpr int kGroups = 8;
constexpr double kTargetNsPerFrame = 0.5e6;

class Look : public SAction {};

struct Farm {
  engine::Runtime rt;
  Look look;
  AssetData assets;
  GroupData groups[kGroups];
  std::vector<glm::vec3> positions;  // of the selectables, packed, for the baseline
  std::vector<glm::vec3> queries;

  Farm() {
    engine::Random random(42);
    auto spot = [&] { return glm::vec3(random.Range(-kHalfSize, kHalfSize), 0.0f, random.Range(-kHalfSize, kHalfSize)); };
    // A scene's content loader, published without loading content: starting selectables ask for
    // the merge-hint template, which this farm leaves unset.
    engine::Object& loader = rt.CreateObject("data");
    loader.SetActive(false);
    TheData::_instance = &loader.AddComponent<TheData>();
    TheData::_instance->assets = &assets;
    engine::Runtime::CreationBatch batch(rt);
    for (int i = 0; i < kSelectables; ++i) {
      engine::Object& o = rt.CreateObject("selectable");
      const glm::vec3 p = spot();
      o.transform.SetPosition(p);
      positions.push_back(p);
      auto& s = o.AddComponent<Selectable>();
      s.groups = {&groups[i % kGroups]};
      if (i % 2 == 0) s.actions = {&look};
      // A few large objects (fields, ponds, fences) measured to their boxes.
      if (i % 50 == 0) {
        s.surface = true;
        o.AddComponent<engine::BoxCollider>().size = {4.0f, 1.0f, 4.0f};
      }
    }
    for (int i = 0; i < kQueriesPerFrame; ++i) queries.push_back(spot());
  }
  static std::unique_ptr<Farm>& Instance() {
    static std::unique_ptr<Farm> farm;
    return farm;
  }
  static Farm& Get() {
    if (!Instance()) {
      Instance() = std::make_unique<Farm>();
      Instance()->rt.Frame(0.02f);  // starts, colliders in the world
    }
    return *Instance();
  }
};

void BM_Baseline(benchmark::State& state) {
  Farm& farm = Farm::Get();
  const std::vector<glm::vec3>& points = farm.positions;
  for (auto _ : state) {
    for (const glm::vec3& q : farm.queries) {
      int best = -1;
      float min_dist = 15.0f;
      for (size_t i = 0; i < points.size(); ++i) {
        const float d = glm::distance(points[i], q);
        if (d < min_dist) {
          min_dist = d;
          best = static_cast<int>(i);
        }
      }
      benchmark::DoNotOptimize(best);
    }
  }
}

// Runs a frame's queries through the index, or with `linear` as the walk over the active list.
class QueryMode {
 public:
  explicit QueryMode(bool linear) { Selectable::linear_queries = linear; }
  ~QueryMode() { Selectable::linear_queries = false; }
};

void BM_GetNearest(benchmark::State& state) {
  Farm& farm = Farm::Get();
  QueryMode mode(state.range(0) != 0);
  for (auto _ : state)
    for (const glm::vec3& q : farm.queries) benchmark::DoNotOptimize(Selectable::GetNearest(q, 15.0f));
}

void BM_GetNearestGroup(benchmark::State& state) {
  Farm& farm = Farm::Get();
  QueryMode mode(state.range(0) != 0);
  for (auto _ : state) {
    int g = 0;
    for (const glm::vec3& q : farm.queries) {
      benchmark::DoNotOptimize(Selectable::GetNearestGroup(&farm.groups[g], q, 999.0f));
      g = (g + 1) % kGroups;
    }
  }
}

void BM_GetNearestAutoInteract(benchmark::State& state) {
  Farm& farm = Farm::Get();
  QueryMode mode(state.range(0) != 0);
  for (auto _ : state)
    for (const glm::vec3& q : farm.queries) benchmark::DoNotOptimize(Selectable::GetNearestAutoInteract(q, 4.0f));
}

// 500 selectables take a step, then every one of them asks for its nearest.
void BM_GetNearestMoving(benchmark::State& state) {
  Farm::Get();
  QueryMode mode(state.range(0) != 0);
  const std::vector<Selectable*>& all = Selectable::GetAll();
  float step = 0.05f;
  for (auto _ : state) {
    step = -step;
    for (int i = 0; i < kQueriesPerFrame; ++i) all[static_cast<size_t>(i) * 17]->GetTransform().Translate({step, 0, step});
    for (int i = 0; i < kQueriesPerFrame; ++i) {
      const Selectable* walker = all[static_cast<size_t>(i) * 17];
      benchmark::DoNotOptimize(Selectable::GetNearest(walker->GetPosition() + glm::vec3(0.5f, 0, 0), 15.0f));
    }
  }
}

BENCHMARK(BM_Baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetNearest)->ArgName("linear")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetNearestGroup)->ArgName("linear")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetNearestAutoInteract)->ArgName("linear")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetNearestMoving)->ArgName("linear")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Every answer of a frame from the index against the walk's, so the ratios compare like with like.
int CountDisagreements(Farm& farm) {
  int differ = 0;
  auto compare = [&](auto query) {
    Selectable::linear_queries = true;
    const Selectable* walked = query();
    Selectable::linear_queries = false;
    differ += query() != walked;
  };
  for (size_t i = 0; i < farm.queries.size(); ++i) {
    const glm::vec3 q = farm.queries[i];
    compare([&] { return Selectable::GetNearest(q, 15.0f); });
    compare([&] { return Selectable::GetNearestGroup(&farm.groups[i % kGroups], q, 999.0f); });
    compare([&] { return Selectable::GetNearestAutoInteract(q, 4.0f); });
  }
  return differ;
}

using tw::bench::RatioReporter;

}  // namespace

int main(int argc, char** argv) {
  spdlog::set_level(spdlog::level::warn);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double base = reporter.ns.count("BM_Baseline") ? reporter.ns["BM_Baseline"] : 0.0;
  std::printf("\n%d selectables, %d queries per frame; target %.2f ms per frame\n", kSelectables, kQueriesPerFrame,
              kTargetNsPerFrame / 1e6);
  std::printf("%-26s %14s %14s %20s\n", "queries", "ms per frame", "x baseline", "linear walk / index");
  auto ms = [&](const std::string& name) { return reporter.ns.count(name) ? reporter.ns[name] : 0.0; };
  if (base > 0) std::printf("%-26s %14.3f %14.2f\n", "BM_Baseline", base / 1e6, 1.0);
  for (const char* name : {"BM_GetNearest", "BM_GetNearestGroup", "BM_GetNearestAutoInteract", "BM_GetNearestMoving"}) {
    const double indexed = ms(std::string(name) + "/linear:0"), linear = ms(std::string(name) + "/linear:1");
    if (indexed <= 0) continue;
    std::printf("%-26s %14.3f %14.2f", name, indexed / 1e6, base > 0 ? indexed / base : 0.0);
    if (linear > 0) std::printf(" %20.1f", linear / indexed);
    std::printf("%s\n", indexed > kTargetNsPerFrame ? "  OVER" : "");
  }
  std::printf("answers that differ from the walk's: %d of %zu\n", CountDisagreements(Farm::Get()),
              3 * Farm::Get().queries.size());
  TheData::_instance = nullptr;
  Farm::Instance().reset();  // before the engine's own statics go
  benchmark::Shutdown();
  return 0;
}
