// A headless frame of 10,000 objects with two components each doing trivial work, against a
// baseline of the same work called through a plain vector of virtual objects. The ratio is the
// engine's cost per component call beyond the call itself.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Runtime.h"

using namespace tw::engine;

namespace {

constexpr int kObjects = 10000;

struct Spin : Component {
  float value = 0.0f;
  void OnFrame() override { value += 1.0f; }
};
struct Drift : Component {
  float value = 0.0f;
  void OnFrame() override { value *= 0.5f; }
};

struct PlainBase {
  virtual ~PlainBase() = default;
  virtual void Tick() = 0;
};
struct PlainSpin : PlainBase {
  float value = 0.0f;
  void Tick() override { value += 1.0f; }
};
struct PlainDrift : PlainBase {
  float value = 0.0f;
  void Tick() override { value *= 0.5f; }
};

void BM_Baseline_VirtualCalls(benchmark::State& state) {
  std::vector<std::unique_ptr<PlainBase>> items;
  for (int i = 0; i < kObjects; ++i) {
    items.push_back(std::make_unique<PlainSpin>());
    items.push_back(std::make_unique<PlainDrift>());
  }
  for (auto _ : state) {
    for (auto& p : items) p->Tick();
    benchmark::ClobberMemory();
  }
  state.counters["ns_per_call"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kObjects * 2,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_EngineFrame(benchmark::State& state) {
  Runtime rt;
  for (int i = 0; i < kObjects; ++i) {
    Object& o = rt.CreateObject("o");
    o.AddComponent<Spin>();
    o.AddComponent<Drift>();
  }
  rt.Frame(0.016f);  // starts everything
  for (auto _ : state) {
    rt.Frame(0.016f);
    benchmark::ClobberMemory();
  }
  state.counters["ns_per_call"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kObjects * 2,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_Baseline_VirtualCalls)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
