// libFuzzer target for content assets. The fuzzed bytes are one content file in a small content
// folder of real assets it may name (groups, materials, the settings); it goes into the folder
// its kind is loaded from, so a sound file reaches the catalogues. The folder is loaded as a run
// loads its content (reading, references, the id and folder checks) and the catalogues are
// filled from every AssetData in it, as each scene start does.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Runtime.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/JsonMutator.h"
#include "game/content/AssetData.h"
#include "game/content/ContentLibrary.h"
#include "game/content/TheData.h"
#include "BuildPaths.h"

namespace {

std::filesystem::path g_data;
std::filesystem::path g_written;

// The real assets the seeds name, by path under data/content.
constexpr const char* kFixed[] = {
    "Settings/asset_data.json",
    "Settings/game_data.json",
    "Items/Materials/plank.json",
    "Items/Materials/stone.json",
    "Items/Food/carrot.json",
    "Groups/Categories/craft_tools.json",
    "Groups/Categories/craft_building.json",
    "Groups/Categories/craft_cooking.json",
    "Groups/Stations/station_workbench.json",
    "Groups/Tools/group_tool_hoe.json",
};

// Where the bundled AssetData loads each kind from; anything else sits in a folder of its own.
std::string FolderFor(std::string_view text) {
  static const std::pair<std::string_view, std::string_view> kFolders[] = {
      {"\"ItemData\"", "Items"},
      {"\"ConstructionData\"", "Constructions"},
      {"\"PlantData\"", "Plants"},
      {"\"CharacterData\"", "Characters"},
  };
  for (const auto& [kind, folder] : kFolders)
    if (text.find(kind) != std::string_view::npos) return std::string(folder);
  return "Fuzzed";
}

}  // namespace

TW_FUZZ_JSON_MUTATOR

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tw::fuzz::QuietLog();
  g_data = tw::fuzz::DataWithOwn("content");
  const std::filesystem::path real = std::filesystem::path(TW_DATA_DIR) / "content";
  for (const char* file : kFixed) {
    const std::filesystem::path to = g_data / "content" / file;
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::create_symlink(real / file, to);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!g_written.empty()) std::filesystem::remove(g_written);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  g_written = g_data / "content" / FolderFor(text) / "fuzzed.json";
  std::filesystem::create_directories(g_written.parent_path());
  tw::fuzz::WriteFile(g_written, data, size);

  tw::engine::Runtime rt;
  auto& templates = rt.AddService<tw::engine::TemplateLibrary>(g_data / "templates");
  tw::ContentLibrary::SetDataDir(g_data.string());
  tw::ContentLibrary::Attach(templates);
  tw::engine::AssetDatabase& db = tw::ContentLibrary::Get();
  for (const auto& e : db.errors())
    if (e.reason.empty()) std::abort();
  for (const tw::AssetData* folders : db.AllOf<tw::AssetData>()) tw::TheData::LoadCatalogues(*folders);
  return 0;
}
