// Loading content: the bundled data, and a generated set of 10,000 items whose recipes name
// other items and groups. The baseline reads the same files' bytes and nothing else, so the
// ratio is what parsing, field reading and reference resolution cost on top of the disk.
// Icons and sounds are cached by the media library after the first pass, as they are when a
// second scene loads; the generated set names none.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TemplateLibrary.h"
#include "game/content/CharacterData.h"
#include "game/content/ConstructionData.h"
#include "game/content/ItemData.h"
#include "game/content/PlantData.h"
#include "BuildPaths.h"

using namespace tw;
namespace fs = std::filesystem;

namespace {

constexpr int kItems = 10000;
constexpr int kGroups = 20;

fs::path BundledRoot() { return fs::path(TW_DATA_DIR) / "content"; }

// Written once per run into a temporary folder, removed at exit.
struct Generated {
  fs::path root;
  Generated() {
    root = fs::temp_directory_path() / ("tw_bench_content_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "Groups");
    for (int g = 0; g < kGroups; ++g) {
      std::ofstream(root / "Groups" / ("group_" + std::to_string(g) + ".json"))
          << R"({"kind": "GroupData", "group_id": "group_)" << g << R"(", "title": "Group )" << g << "\"}\n";
    }
    for (int i = 0; i < kItems; ++i) {
      fs::path folder = root / "Items" / ("Set" + std::to_string(i % 50));
      if (i < 50) fs::create_directories(folder);
      std::ofstream out(folder / ("item_" + std::to_string(i) + ".json"));
      out << "{\n  \"kind\": \"ItemData\",\n  \"id\": \"item_" << i << "\",\n  \"title\": \"Item " << i
          << "\",\n  \"desc\": \"A generated item for the loading benchmark.\",\n  \"groups\": [\"group_" << i % kGroups
          << "\"],\n  \"type\": \"" << (i % 3 == 0 ? "Basic" : i % 3 == 1 ? "Consumable" : "Equipment")
          << "\",\n  \"durability_type\": \"Spoilage\",\n  \"durability\": 48,\n  \"inventory_max\": 20,\n"
          << "  \"buy_cost\": " << i % 97 << ",\n  \"sell_cost\": " << i % 31 << ",\n  \"craftable\": true,\n"
          << "  \"craft_duration\": 1.5,\n  \"craft_near\": \"group_" << (i + 1) % kGroups << "\",\n"
          << "  \"craft_items\": [\"item_" << (i * 7 + 1) % kItems << "\", \"item_" << (i * 7 + 1) % kItems
          << "\", \"item_" << (i * 13 + 5) % kItems << "\"],\n  \"craft_fillers\": [\"group_" << (i + 3) % kGroups
          << "\"]\n}\n";
    }
  }
  ~Generated() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

const Generated& GeneratedSet() {
  static Generated g;
  return g;
}

size_t ReadAllBytes(const fs::path& root) {
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.path().extension() == ".json") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  size_t total = 0;
  std::string text;
  for (const auto& f : files) {
    std::ifstream in(f, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    total += text.size();
  }
  return total;
}

void LoadAndFill(const fs::path& root, benchmark::State& state) {
  // Templates are read once and kept, as the runtime's library does.
  static engine::TemplateLibrary templates(fs::path(TW_DATA_DIR) / "templates");
  engine::AssetDatabase db;
  db.find_template = [](const std::string& name) { return templates.Find(name); };
  db.LoadFolder(root);
  if (!db.errors().empty()) state.SkipWithError(db.errors().front().ToString().c_str());
  ItemData::Load(db, "Items");
  ConstructionData::Load(db, "Constructions");
  PlantData::Load(db, "Plants");
  CharacterData::Load(db, "Characters");
  CraftData::Load();
  benchmark::DoNotOptimize(CraftData::GetAll().size());
  ItemData::ClearCatalogue();
  ConstructionData::ClearCatalogue();
  PlantData::ClearCatalogue();
  CharacterData::ClearCatalogue();
  CraftData::ClearCatalogue();
}

void BM_Baseline_ReadBytes_Bundled(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ReadAllBytes(BundledRoot()));
}
BENCHMARK(BM_Baseline_ReadBytes_Bundled)->Unit(benchmark::kMillisecond);

void BM_Load_Bundled(benchmark::State& state) {
  for (auto _ : state) LoadAndFill(BundledRoot(), state);
}
BENCHMARK(BM_Load_Bundled)->Unit(benchmark::kMillisecond);

void BM_Baseline_ReadBytes_10000Items(benchmark::State& state) {
  const fs::path& root = GeneratedSet().root;
  for (auto _ : state) benchmark::DoNotOptimize(ReadAllBytes(root));
}
BENCHMARK(BM_Baseline_ReadBytes_10000Items)->Unit(benchmark::kMillisecond);

void BM_Load_10000Items(benchmark::State& state) {
  const fs::path& root = GeneratedSet().root;
  for (auto _ : state) LoadAndFill(root, state);
}
BENCHMARK(BM_Load_10000Items)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
