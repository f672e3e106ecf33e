#include "game/content/ContentChecker.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <unordered_map>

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
std::string WithArticle(const std::string& word) {
  bool vowel = !word.empty() && std::string("AEIOUaeiou").find(word[0]) != std::string::npos;
  return (vowel ? "an " : "a ") + word;
}
}  // namespace

std::vector<engine::DataError> ContentChecker::CheckIds(const engine::AssetDatabase& db) {
  std::vector<engine::DataError> out;
  std::unordered_map<std::string, const CraftData*> first;
  for (size_t i = 0; i < db.size(); ++i) {
    const auto* craft = dynamic_cast<const CraftData*>(&db.at(i));
    if (!craft) continue;
    if (craft->id.empty()) {
      out.push_back({craft->file, "/id", "missing id: every " + KindOf(*craft) + " needs one"});
      continue;
    }
    auto [it, inserted] = first.emplace(craft->id, craft);
    if (!inserted)
      out.push_back({craft->file, "/id",
                     "id \"" + craft->id + "\" is already used by the " + KindOf(*it->second) + " " + it->second->file});
  }
  return out;
}

std::vector<engine::DataError> ContentChecker::CheckFolders(const engine::AssetDatabase& db) {
  std::vector<engine::DataError> out;
  std::vector<const AssetData*> settings = db.AllOf<const AssetData>();
  const AssetData defaults;
  if (settings.empty()) settings.push_back(&defaults);

  auto loaded = [&](const std::string& relative, std::string AssetData::*folder) {
    for (const auto* s : settings)
      if (engine::AssetDatabase::InFolder(relative, s->*folder)) return true;
    return false;
  };
  for (size_t i = 0; i < db.size(); ++i) {
    const engine::Asset& a = db.at(i);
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

namespace {

// The media of the folder being checked, not those of the data the program runs on.
class MediaOf {
 public:
  explicit MediaOf(const std::string& data_dir) : previous_(engine::DataPaths::Root()) {
    engine::DataPaths::SetRoot(data_dir);
  }
  ~MediaOf() { engine::DataPaths::SetRoot(previous_); }

 private:
  std::filesystem::path previous_;
};

}  // namespace

std::vector<engine::DataError> ContentChecker::Check(const std::string& data_dir) {
  MediaOf media(data_dir);
  engine::TemplateLibrary templates(std::filesystem::path(data_dir) / "templates");
  engine::AssetDatabase db;
  db.find_template = [&templates](const std::string& name) { return templates.Find(name); };
  templates.find_asset = [&db](const std::string& name) { return db.Find(name); };
  db.LoadFolder(std::filesystem::path(data_dir) / "content");

  std::vector<engine::DataError> out = db.errors();
  for (auto& list : {CheckIds(db), CheckFolders(db)}) out.insert(out.end(), list.begin(), list.end());
  // Problems found by the templates the content names (a broken template file...).
  for (const auto& e : templates.Problems()) out.push_back(e);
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
  err << "content in " << data_dir << ": " << problems.size() << (problems.size() == 1 ? " problem\n" : " problems\n");
  return 1;
}

}  // namespace tw
