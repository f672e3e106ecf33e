/*
 * Turns broken content rules into a list of DataError, each naming a file, a JSON path and a
 * message. The three database checks take a loaded AssetDatabase, change nothing in it and do not
 * depend on each other, so they can also run on a database that is already in use. Check builds a
 * private database and template library for one folder, runs all three, and merges their findings
 * with the loading errors and template problems, sorted by file. Run wraps Check for the command
 * line and turns the result into printed lines and an exit code.
 */
#include "game/content/ContentChecker.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string_view>
#include <unordered_map>

#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/DataPaths.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Log.h"
#include "game/content/AssetData.h"
#include "game/content/CharacterData.h"
#include "game/content/ConstructionData.h"
#include "game/content/ItemData.h"
#include "game/content/PlantData.h"

namespace tw {

namespace {
std::string KindOf(const engine::Asset& a) { return a.asset_type ? a.asset_type->name : "asset"; }
// Goes by the first letter alone: "item" gives "an item", "plant" gives "a plant".
std::string WithArticle(const std::string& word) {
  bool vowel = !word.empty() && std::string("AEIOUaeiou").find(word[0]) != std::string::npos;
  return (vowel ? "an " : "a ") + word;
}

// Whether an instance of the template has a component of that kind on its root: one of its own
// entries or, for a variant, one of the template it builds on. A template that contains itself
// is reported by the library; the depth only stops the walk.
bool RootHas(const engine::ObjectTemplate& t, std::string_view kind, int depth = 0) {
  // This is raw JSON as the designer wrote it, so the type of a value is tested before it is used;
  // get<std::string>() throws on anything but a string.
  const nlohmann::json& root = t.root;
  if (const auto list = root.find("components"); list != root.end() && list->is_array())
    for (const auto& entry : *list) {
      if (!entry.is_object()) continue;
      const auto k = entry.find("component");
      if (k != entry.end() && k->is_string() && k->get<std::string>() == kind) return true;
    }
  // The template's own components did not match, so the search moves to the one it builds on.
  const auto base = root.find("template");
  // A template naming itself as its base is examined at depths 0 to 33, then the answer is false.
  if (depth > 32 || base == root.end() || !base->is_string() || !t.library) return false;
  const engine::ObjectTemplate* made_from = t.library->Find(base->get<std::string>());
  return made_from && RootHas(*made_from, kind, depth + 1);
}

// What Plant::Make needs on a stage's root; empty when it is all there.
std::string MissingPlantParts(const engine::ObjectTemplate& t) {
  std::vector<std::string> missing;
  for (const char* kind : {"Plant", "Buildable", "UniqueID"})
    if (!RootHas(t, kind)) missing.emplace_back(kind);
  std::string text;
  // Joins the names as prose: three give "Plant, Buildable and UniqueID", two give "Plant and
  // UniqueID", one stands alone.
  for (size_t i = 0; i < missing.size(); ++i)
    text += (i == 0 ? "" : i + 1 == missing.size() ? " and " : ", ") + missing[i];
  return text;
}
}  // namespace

// One map serves all kinds, so an item and a plant with the same id clash. The first holder in
// database order keeps the id; three records sharing it give two errors, both pointing at the
// first file.
std::vector<engine::DataError> ContentChecker::CheckIds(const engine::AssetDatabase& db) {
  std::vector<engine::DataError> out;
  std::unordered_map<std::string, const CraftData*> first;
  for (size_t i = 0; i < db.size(); ++i) {
    const auto* craft = dynamic_cast<const CraftData*>(&db.at(i));
    if (!craft) continue;
    // Records without an id stay out of the map, or the second one would also be reported as a
    // duplicate of the first.
    if (craft->id.empty()) {
      out.push_back({craft->file, "/id", "missing id: every " + KindOf(*craft) + " needs one"});
      continue;
    }
    // When the id is taken, emplace leaves the map alone and returns the earlier entry, which the
    // message names.
    auto [it, inserted] = first.emplace(craft->id, craft);
    if (!inserted)
      out.push_back({craft->file, "/id",
                     "id \"" + craft->id + "\" is already used by the " + KindOf(*it->second) + " " + it->second->file});
  }
  return out;
}

std::vector<engine::DataError> ContentChecker::CheckFolders(const engine::AssetDatabase& db) {
  std::vector<engine::DataError> out;
  // With several AssetData records, a file is accepted if it lies in the matching folder of at
  // least one.
  std::vector<const AssetData*> settings = db.AllOf<const AssetData>();
  // Declared at function level because settings may keep a pointer to it until the end.
  const AssetData defaults;
  // Besides supplying the default folders, this keeps settings non-empty, which settings.front()
  // in the message below relies on.
  if (settings.empty()) settings.push_back(&defaults);

  auto loaded = [&](const std::string& relative, std::string AssetData::*folder) {
    for (const auto* s : settings)
      if (engine::AssetDatabase::InFolder(relative, s->*folder)) return true;
    return false;
  };
  for (size_t i = 0; i < db.size(); ++i) {
    const engine::Asset& a = db.at(i);
    // A pointer to member picks the folder setting for the record's kind. It stays null for kinds
    // without a folder rule, such as groups, and those are skipped.
    std::string AssetData::*folder = nullptr;
    if (dynamic_cast<const ItemData*>(&a)) folder = &AssetData::items_folder;
    else if (dynamic_cast<const ConstructionData*>(&a)) folder = &AssetData::constructions_folder;
    else if (dynamic_cast<const PlantData*>(&a)) folder = &AssetData::plants_folder;
    else if (dynamic_cast<const CharacterData*>(&a)) folder = &AssetData::characters_folder;
    if (!folder || loaded(db.RelativePath(i), folder)) continue;
    out.push_back({a.file, "/kind",
                   WithArticle(KindOf(a)) + " outside the \"" + settings.front()->*folder + "\" folder is never loaded"});
  }
  return out;
}

std::vector<engine::DataError> ContentChecker::CheckPlants(const engine::AssetDatabase& db) {
  std::vector<engine::DataError> out;
  for (const PlantData* plant : db.AllOf<const PlantData>()) {
    auto check = [&](const engine::TemplateRef& stage, const std::string& path, const std::string& none) {
      // An empty reference is reported with the caller's text and ends here, before stage.tmpl is
      // dereferenced.
      if (!stage) {
        out.push_back({plant->file, path, none});
        return;
      }
      if (const std::string missing = MissingPlantParts(*stage.tmpl); !missing.empty())
        out.push_back({plant->file, path,
                       "template \"" + stage.name + "\" has no " + missing + " on its root: no plant is made from it"});
    };
    check(plant->plant_prefab, "/plant_prefab",
          "missing: the catalogue, and a record past the last stage, make the plant from it");
    // Stage numbers count from 0 in both path and message: a missing second stage is
    // "/growth_stage_prefabs/1", stage 1.
    for (size_t i = 0; i < plant->growth_stage_prefabs.size(); ++i)
      check(plant->growth_stage_prefabs[i], "/growth_stage_prefabs/" + std::to_string(i),
            "no template: the plant cannot grow into stage " + std::to_string(i));
  }
  return out;
}
namespace {

// The media of the folder being checked, not those of the data the program runs on.
class MediaOf {
 public:
  // The old root is read in the initializer list, before the body replaces it. The root is shared
  // by the whole process, so the destructor puts it back however the scope ends.
  explicit MediaOf(const std::string& data_dir) : previous_(engine::DataPaths::Root()) {
    engine::DataPaths::SetRoot(data_dir);
  }
  ~MediaOf() { engine::DataPaths::SetRoot(previous_); }

 private:
  std::filesystem::path previous_;
};

}  // namespace

std::vector<engine::DataError> ContentChecker::Check(const std::string& data_dir) {
  // Must come before LoadFolder and stay a named object: a temporary would restore the old root at
  // once.
  MediaOf media(data_dir);
  engine::TemplateLibrary templates(std::filesystem::path(data_dir) / "templates");
  engine::AssetDatabase db;
  // Content names templates and templates name content, so both lookups are connected before
  // anything loads.
  db.find_template = [&templates](const std::string& name) { return templates.Find(name); };
  templates.find_asset = [&db](const std::string& name) { return db.Find(name); };
  db.LoadFolder(std::filesystem::path(data_dir) / "content");

  std::vector<engine::DataError> out = db.errors();
  // Runs before the template problems are collected, so those found while looking up templates for
  // the checks are included.
  for (auto& list : {CheckIds(db), CheckFolders(db), CheckPlants(db)}) out.insert(out.end(), list.begin(), list.end());
  // Problems found by the templates the content names (a broken template file...).
  for (const auto& e : templates.Problems()) out.push_back(e);
  // Stable, so within one file the order stays: loading errors, ids, folders, plants, then
  // template problems.
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.file < b.file; });
  return out;
}

int ContentChecker::Run(const std::string& data_dir, std::ostream& out, std::ostream& err) {
  // Every problem is printed below; the template library would log them a second time.
  auto level = spdlog::get_level();
  spdlog::set_level(spdlog::level::off);
  std::vector<engine::DataError> problems = Check(data_dir);
  spdlog::set_level(level);
  for (const auto& p : problems) out << p.ToString() << '\n';
  if (problems.empty()) {
    err << "content in " << data_dir << ": no problems\n";
    return 0;
  }
  // The summary goes to err, leaving out with nothing but problem lines.
  err << "content in " << data_dir << ": " << problems.size() << (problems.size() == 1 ? " problem\n" : " problems\n");
  return 1;
}

}  // namespace tw
