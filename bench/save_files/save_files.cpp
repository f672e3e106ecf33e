// Saving and loading the large save with the game's own records: our writer and reader, and one
// fwrite of the same bytes as the baseline a save can never beat. run.sh adds Mono's
// BinaryFormatter on the same record.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "tests/interop/LargeRecord.h"
#include "game/core/SaveDump.h"
#include "game/core/SaveSchemas.h"
#include "game/core/SaveSystem.h"

namespace {

using tw::engine::nrbf::Deserialize;
using tw::engine::nrbf::Reader;
using tw::engine::nrbf::Serialize;
using tw::engine::nrbf::Writer;

// Built as the interop tests' twin of the C# record, then read into the game's records: the
// same bytes Mono writes for it.
const tw::PlayerData& Record() {
  static const tw::PlayerData record = [] {
    Writer w;
    const auto bytes = Serialize(w, tw::interop::MakeLargeRecord());
    tw::PlayerData d;
    Reader r;
    if (!Deserialize(r, bytes, d)) std::abort();
    return d;
  }();
  return record;
}

const std::vector<uint8_t>& Bytes() {
  static const std::vector<uint8_t> bytes = [] {
    Writer w;
    const auto b = Serialize(w, Record());
    return std::vector<uint8_t>(b.begin(), b.end());
  }();
  return bytes;
}

std::string ScratchFile() {
  return (std::filesystem::temp_directory_path() / "tw_bench_save.farming").string();
}

void WriteFile(const uint8_t* data, size_t size) {
  FILE* f = std::fopen(ScratchFile().c_str(), "wb");
  std::fwrite(data, 1, size, f);
  std::fclose(f);
}

void BM_Serialize(benchmark::State& state) {
  Writer w;
  for (auto _ : state) benchmark::DoNotOptimize(Serialize(w, Record()).size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Bytes().size()));
}
BENCHMARK(BM_Serialize)->Unit(benchmark::kMillisecond);

void BM_SaveToFile(benchmark::State& state) {
  Writer w;
  for (auto _ : state) {
    const auto bytes = Serialize(w, Record());
    WriteFile(bytes.data(), bytes.size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Bytes().size()));
}
BENCHMARK(BM_SaveToFile)->Unit(benchmark::kMillisecond);

void BM_FwriteSameBytes(benchmark::State& state) {
  const std::vector<uint8_t>& bytes = Bytes();
  for (auto _ : state) WriteFile(bytes.data(), bytes.size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_FwriteSameBytes)->Unit(benchmark::kMillisecond);

// The game's own save: serialise, a synced temporary file renamed over the save, the previous
// save kept as backup, the folder synced. Measured against writing and syncing the same bytes.
void BM_SaveSystemSaveFile(benchmark::State& state) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tw_bench_saves";
  tw::SaveSystem::Open(folder, folder / "prefs.json");
  for (auto _ : state) tw::SaveSystem::SaveFile("bench", Record());
  tw::SaveSystem::Close();
  std::filesystem::remove_all(folder);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Bytes().size()));
}
BENCHMARK(BM_SaveSystemSaveFile)->Unit(benchmark::kMillisecond);

void BM_WriteAndSyncSameBytes(benchmark::State& state) {
  const std::vector<uint8_t>& bytes = Bytes();
  for (auto _ : state) {
    const int fd = ::open(ScratchFile().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::fsync(fd) != 0)
      state.SkipWithError("cannot write the scratch file");
    if (fd >= 0) ::close(fd);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_WriteAndSyncSameBytes)->Unit(benchmark::kMillisecond);

void BM_Deserialize(benchmark::State& state) {
  const std::vector<uint8_t>& bytes = Bytes();
  Reader r;
  for (auto _ : state) {
    tw::PlayerData d;
    if (!Deserialize(r, bytes, d)) state.SkipWithError(r.Error().c_str());
    benchmark::DoNotOptimize(d.dropped_items.size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Deserialize)->Unit(benchmark::kMillisecond);

// `save dump` of one large map against reading the same save: both must grow linearly with the
// map, so the ratio stays the same at 75,000 and at 300,000 entries.
std::vector<uint8_t> LargeMapSave(int entries) {
  tw::PlayerData d("map");
  char key[32];
  for (int i = 0; i < entries; ++i) {
    std::snprintf(key, sizeof key, "Obj%08d_hp", i);
    d.unique_ids.try_emplace(key, i % 100);
  }
  Writer w;
  const auto bytes = Serialize(w, d);
  return {bytes.begin(), bytes.end()};
}

void BM_ReadLargeMap(benchmark::State& state) {
  const std::vector<uint8_t> bytes = LargeMapSave(static_cast<int>(state.range(0)));
  Reader r;
  for (auto _ : state) {
    tw::PlayerData d;
    if (!Deserialize(r, bytes, d)) state.SkipWithError(r.Error().c_str());
    benchmark::DoNotOptimize(d.unique_ids.size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadLargeMap)->Arg(75000)->Arg(300000)->Unit(benchmark::kMillisecond);

void BM_DumpLargeMap(benchmark::State& state) {
  const std::vector<uint8_t> bytes = LargeMapSave(static_cast<int>(state.range(0)));
  Reader r;
  for (auto _ : state) {
    tw::PlayerData d;
    if (!Deserialize(r, bytes, d)) state.SkipWithError(r.Error().c_str());
    benchmark::DoNotOptimize(tw::SaveDump::ToText(d).size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DumpLargeMap)->Arg(75000)->Arg(300000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
