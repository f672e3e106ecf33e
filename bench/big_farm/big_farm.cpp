// A headless frame of a big farm (plants and dropped items as arguments) against a frame of the
// bundled farm in the same run: what the game's own code costs per object. Target: 2 ms for
// 2,000 plants and 5,000 items.
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <cstdio>

#include "bench/big_farm/BigFarm.h"
#include "bench/common/RatioReporter.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/render/NullRenderer.h"

using namespace tw;
using namespace tw::bench;

namespace {

void BM_FarmFrame(benchmark::State& state) {
  const int plants = static_cast<int>(state.range(0));
  const int items = static_cast<int>(state.range(1));
  auto farm = BigFarm::Make(plants, items);
  if (!farm) {
    state.SkipWithError("the farm did not load");
    return;
  }
  for (auto _ : state) farm->Frame();
  state.counters["plants"] = plants;
  state.counters["items"] = items;
}
BENCHMARK(BM_FarmFrame)->Args({0, 0})->Args({500, 1250})->Args({2000, 5000})->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// The same frame with the world gathered, culled and batched for a renderer at low, as a window
// would, but nothing drawn: what the render service and the draw queue cost the main thread.
void BM_FarmFrameGathered(benchmark::State& state) {
  engine::RendererSettings settings;
  engine::GraphicsQualities::Apply(engine::GraphicsQuality::Low, settings);
  auto farm = BigFarm::Make(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                            std::make_unique<engine::NullRenderer>(settings));
  if (!farm) {
    state.SkipWithError("the farm did not load");
    return;
  }
  for (auto _ : state) farm->Frame();
}
BENCHMARK(BM_FarmFrameGathered)->Args({0, 0})->Args({2000, 5000})->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  spdlog::set_level(spdlog::level::warn);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto base = reporter.ns.find("BM_FarmFrame/0/0/min_time:2.000");
  std::printf("\n%-40s %12s %12s %12s\n", "frame", "ms", "x bundled", "target (ms)");
  for (const auto& [name, ns] : reporter.ns) {
    const bool big = name.find("/2000/5000") != std::string::npos;
    std::printf("%-40s %12.3f %12.1f %12s%s\n", name.c_str(), ns / 1e6,
                base != reporter.ns.end() && base->second > 0 ? ns / base->second : 0.0, big ? "2" : "-",
                big && ns > 2e6 ? "  OVER" : "");
  }
  benchmark::Shutdown();
  return 0;
}
