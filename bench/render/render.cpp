// Frames of the bundled farm and of a big farm through the real OpenGL renderer in a 1280x720
// window (run it under xvfb-run for Mesa's llvmpipe, the software renderer), at each graphics
// quality: frames per second and the triangles a frame draws. The bundled farm at high, the
// renderer's old settings, is the baseline. Targets: 60 fps on the bundled farm and 30 on the
// big one at the level a software renderer starts with (low).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/big_farm/BigFarm.h"
#include "bench/common/RatioReporter.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Window.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/render/RenderService.h"

using namespace tw;
using namespace tw::bench;

namespace {

engine::Window* g_window = nullptr;

void BM_Render(benchmark::State& state) {
  if (!g_window) {
    state.SkipWithError("no window: run under xvfb-run");
    return;
  }
  engine::RendererSettings settings;
  const auto quality = static_cast<engine::GraphicsQuality>(state.range(2));
  engine::GraphicsQualities::Apply(quality, settings);
  auto farm = BigFarm::Make(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                            engine::GLRenderer::Create(settings));
  if (!farm) {
    state.SkipWithError("the farm did not load");
    return;
  }
  engine::RenderService& render = *farm->runtime().GetService<engine::RenderService>();
  render.SetViewport(g_window->Size());
  for (auto _ : state) {
    farm->Frame();
    g_window->Swap();
    glFinish();  // the frame is drawn, not just queued
  }
  const engine::RenderStats& stats = render.renderer().Stats();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["triangles"] = static_cast<double>(stats.triangles);
  state.counters["shadow_tris"] = static_cast<double>(stats.shadow_triangles);
  state.SetLabel(std::string(engine::GraphicsQualities::Name(quality)));
}
// plants, items, quality (0 low, 1 medium, 2 high)
BENCHMARK(BM_Render)
    ->Args({0, 0, 2})
    ->Args({0, 0, 1})
    ->Args({0, 0, 0})
    ->Args({2000, 5000, 2})
    ->Args({2000, 5000, 0})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  spdlog::set_level(spdlog::level::warn);
  benchmark::Initialize(&argc, argv);
  engine::WindowDesc desc;
  desc.title = "tillwork render benchmark";
  desc.vsync = false;
  desc.resizable = false;
  std::string error;
  auto window = engine::Window::Create(desc, &error);
  if (!window) std::fprintf(stderr, "bench_render: no window (%s)\n", error.c_str());
  g_window = window.get();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto base = reporter.ns.find("BM_Render/0/0/2/min_time:3.000/real_time");
  std::printf("\n%-44s %10s %8s %12s %10s\n", "frame", "ms", "fps", "x baseline", "target");
  for (const auto& [name, ns] : reporter.ns) {
    const bool low = name.find("/0/min_time") != std::string::npos;
    const bool big = name.find("/2000/5000/") != std::string::npos;
    const double target = low ? (big ? 30.0 : 60.0) : 0.0;
    const double fps = ns > 0 ? 1e9 / ns : 0.0;
    std::printf("%-44s %10.2f %8.1f %12.2f %10s%s\n", name.c_str(), ns / 1e6, fps,
                base != reporter.ns.end() && base->second > 0 ? ns / base->second : 0.0,
                target > 0 ? (std::to_string(static_cast<int>(target)) + " fps").c_str() : "-",
                target > 0 && fps < target ? "  UNDER" : "");
  }
  g_window = nullptr;
  window.reset();
  benchmark::Shutdown();
  return 0;
}
