/*
 * Keeps one asset database for the process, loaded on the first Get and handed out again until
 * Reset. Templates come from the runtime's current library or, without one, from a library created
 * here for the same data folder. Reset drops the catalogues and the database but keeps the folder,
 * so a later Get loads from it again.
 */
#include "game/content/ContentLibrary.h"

#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/content/CharacterData.h"
#include "game/content/ConstructionData.h"
#include "game/content/ContentChecker.h"
#include "game/content/ItemData.h"
#include "game/content/PlantData.h"
#include "game/content/TheData.h"
#include "BuildPaths.h"

namespace tw {

namespace {

struct State {
  std::string data_dir = TW_DATA_DIR;
  std::unique_ptr<engine::AssetDatabase> db;
  // Used when no runtime offers a template library (tools).
  std::unique_ptr<engine::TemplateLibrary> own_templates;
};

// A function-local static exists from its first use, even if another file's static initializer
// gets here first.
State& state() {
  static State s;
  return s;
}

engine::TemplateLibrary& Templates() {
  if (engine::TemplateLibrary* lib = engine::TemplateLibrary::Current()) return *lib;
  State& s = state();
  if (!s.own_templates)
    s.own_templates = std::make_unique<engine::TemplateLibrary>(std::filesystem::path(s.data_dir) / "templates");
  return *s.own_templates;
}

// Catalogues point into the database and the templates of the runtime, so both go with it.
const bool kResetOnShutdown = [] {
  // The constant exists so that the hook is registered during static initialization.
  engine::Runtime::AddShutdownHook([] { ContentLibrary::Reset(); });
  return true;
}();

}  // namespace

// Resets first, so nothing loaded from the old folder outlives the switch.
void ContentLibrary::SetDataDir(const std::string& data_dir) {
  Reset();
  state().data_dir = data_dir;
}

const std::string& ContentLibrary::DataDir() { return state().data_dir; }

bool ContentLibrary::IsLoaded() { return state().db != nullptr; }

void ContentLibrary::Attach(engine::TemplateLibrary& templates) {
  // Calls Get at lookup time, so attaching does not itself load content.
  templates.find_asset = [](const std::string& name) { return Get().Find(name); };
}

engine::AssetDatabase& ContentLibrary::Get() {
  State& s = state();
  if (s.db) return *s.db;
  // Stored before loading starts: a template that names an asset during LoadFolder comes back into
  // Get and must find this database, not begin a second load.
  s.db = std::make_unique<engine::AssetDatabase>();
  engine::TemplateLibrary& templates = Templates();
  s.db->find_template = [&templates](const std::string& name) { return templates.Find(name); };
  std::filesystem::path root = std::filesystem::path(s.data_dir) / "content";
  s.db->LoadFolder(root);
  size_t problems = s.db->errors().size();
  for (const auto& e : s.db->errors()) spdlog::error("content: {}", e.ToString());
  // Plant checks are not run here, so the logged count leaves them out.
  for (const auto& list : {ContentChecker::CheckIds(*s.db), ContentChecker::CheckFolders(*s.db)}) {
    problems += list.size();
    for (const auto& e : list) spdlog::error("content: {}", e.ToString());
  }
  spdlog::info("content: {} assets from {}{}", s.db->size(), root.generic_string(),
               problems ? fmt::format(", {} problems (broken assets left out)", problems) : "");
  return *s.db;
}

void ContentLibrary::Reset() {
  // Catalogues hold plain pointers to records, so they are emptied before the database is freed.
  ItemData::ClearCatalogue();
  ConstructionData::ClearCatalogue();
  PlantData::ClearCatalogue();
  CharacterData::ClearCatalogue();
  CraftData::ClearCatalogue();
  TheData::_instance = nullptr;
  State& s = state();
  // Goes before own_templates, because its find_template holds a reference to that library.
  s.db.reset();
  s.own_templates.reset();
}

}  // namespace tw
