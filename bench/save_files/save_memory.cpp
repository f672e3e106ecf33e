// Peak memory of loading a large save, as a multiple of the file's size: every allocation of the
// program is counted, and each benchmark reports the most bytes held at once during one load
// beyond what was held before it. Reading the file alone is the baseline; the whole load (read,
// decode, the record) must stay a small multiple of it.
//   bench_save_memory [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "engine/platform/Files.h"
#include "game/core/PlayerData.h"
#include "game/core/SaveSchemas.h"
#include "game/core/SaveSystem.h"

namespace {

std::atomic<long long> g_live{0};
std::atomic<long long> g_peak{0};

void Track(long long delta) {
  const long long now = g_live.fetch_add(delta, std::memory_order_relaxed) + delta;
  long long peak = g_peak.load(std::memory_order_relaxed);
  while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
  }
}

void* Allocate(size_t n, size_t align) {
  void* p = align > alignof(std::max_align_t) ? std::aligned_alloc(align, (n + align - 1) / align * align)
                                              : std::malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  Track(static_cast<long long>(malloc_usable_size(p)));
  return p;
}

void Free(void* p) {
  if (!p) return;
  Track(-static_cast<long long>(malloc_usable_size(p)));
  std::free(p);
}

}  // namespace

void* operator new(size_t n) { return Allocate(n, 0); }
void* operator new[](size_t n) { return Allocate(n, 0); }
void* operator new(size_t n, std::align_val_t a) { return Allocate(n, static_cast<size_t>(a)); }
void* operator new[](size_t n, std::align_val_t a) { return Allocate(n, static_cast<size_t>(a)); }
void* operator new(size_t n, const std::nothrow_t&) noexcept {
  try {
    return Allocate(n, 0);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept { Free(p); }
void operator delete[](void* p) noexcept { Free(p); }
void operator delete(void* p, size_t) noexcept { Free(p); }
void operator delete[](void* p, size_t) noexcept { Free(p); }
void operator delete(void* p, std::align_val_t) noexcept { Free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { Free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { Free(p); }

namespace {

std::string Uid(const char* prefix, int i) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%08d", prefix, i);
  return buf;
}

// A save as large as a long game could make it, and then some: 400,000 dropped items, 2,000
// chests of 20 stacks, 200,000 custom values and 20,000 plants; about 40 MB on disk.
tw::PlayerData LargeSave() {
  static const char* kItems[] = {"wood", "stone", "carrot", "wheat", "seed_carrot", "axe", "hoe", "bread"};
  static const char* kScenes[] = {"Farm", "Forest", "Beach"};
  tw::PlayerData d("large");
  d.day = 400;
  tw::PlayerCharacterData* p = d.GetPlayerCharacter(0);
  p->attributes.try_emplace(tw::AttributeType::Health, 90.0f);
  for (int i = 0; i < 2000; ++i) {
    tw::InventoryData* inv = d.GetInventory(tw::InventoryType::Storage, Uid("Chest", i));
    inv->size = 20;
    for (int s = 0; s < 20; ++s)
      inv->items.try_emplace(s, tw::InventoryItemData{kItems[(i + s) % 8], s + 1, s * 0.5f, Uid("Stack", i * 20 + s)});
  }
  for (int i = 0; i < 200000; ++i) d.unique_ids.try_emplace(Uid("Obj", i) + "_hp", i % 100);
  for (int i = 0; i < 400000; ++i)
    d.AddDroppedItem(kItems[i % 8], kScenes[i % 3], {i * 0.1f, 0, -i * 0.1f}, 1 + i % 5, float(i % 7), Uid("Drop", i));
  for (int i = 0; i < 20000; ++i) {
    const std::string uid = Uid("Plant", i);
    d.sowed_plants.try_emplace(uid, tw::SowedPlantData{uid, kItems[i % 4], kScenes[i % 3], {float(i), 0, 1}, {0, 0, 0, 1}, i % 4});
  }
  return d;
}

const std::filesystem::path& SaveFolder() {
  static const std::filesystem::path folder = [] {
    const auto path = std::filesystem::temp_directory_path() / "tw_bench_save_memory";
    std::filesystem::remove_all(path);
    tw::SaveSystem::Open(path, path / "prefs.json");
    if (!tw::SaveSystem::SaveFile("large", LargeSave())) std::abort();
    return path;
  }();
  return folder;
}

uintmax_t FileSize() { return std::filesystem::file_size(SaveFolder() / "large.farming"); }

// Runs one load per iteration and reports, per byte of the file, the most bytes held at once
// during the load beyond what was held before it (peak), and what the load still holds at its
// end (held: the loaded record).
template <class Load>
void MeasurePeak(benchmark::State& state, Load&& load) {
  const double file = static_cast<double>(FileSize());
  long long peak = 0, held = 0;
  for (auto _ : state) {
    const long long before = g_live.load();
    g_peak = before;
    auto result = load();
    held = g_live.load() - before;
    peak = std::max(peak, g_peak.load() - before);
    benchmark::DoNotOptimize(result);
  }
  state.counters["file_MB"] = file / 1e6;
  state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
  state.counters["held_MB"] = static_cast<double>(held) / 1e6;
  state.counters["peak_per_file_byte"] = static_cast<double>(peak) / file;
}

void BM_ReadTheFileOnly(benchmark::State& state) {
  const auto path = SaveFolder() / "large.farming";
  MeasurePeak(state, [&] { return tw::engine::ReadFile(path, tw::SaveSystem::kMaxFileSize, nullptr); });
}
BENCHMARK(BM_ReadTheFileOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LoadTheSave(benchmark::State& state) {
  const auto path = SaveFolder() / "large.farming";
  MeasurePeak(state, [&] {
    std::string error;
    auto data = tw::SaveSystem::ReadFile(path, error);
    if (!data) state.SkipWithError(error.c_str());
    return data;
  });
}
BENCHMARK(BM_LoadTheSave)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  SaveFolder();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  tw::SaveSystem::Close();
  std::filesystem::remove_all(std::filesystem::temp_directory_path() / "tw_bench_save_memory");
  return 0;
}
