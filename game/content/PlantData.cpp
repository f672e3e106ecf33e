/*
 * Keeps the plant catalogue in two forms that Load fills and ClearCatalogue empties together: a
 * list in database order and a map by id for Get. Both hold plain pointers and own no plant.
 */
#include "game/content/PlantData.h"

#include <unordered_map>

#include "game/content/CharacterData.h"
#include "game/content/ConstructionData.h"
#include "game/content/ContentLibrary.h"
#include "game/content/ItemData.h"

namespace tw {

TW_REGISTER_ASSET(PlantData)

namespace {
std::unordered_map<std::string, const PlantData*>& index() {
  static std::unordered_map<std::string, const PlantData*> map;
  return map;
}
}  // namespace

void PlantData::Load(const std::string& plant_folder) { Load(ContentLibrary::Get(), plant_folder); }

void PlantData::Load(const engine::AssetDatabase& db, const std::string& plant_folder) {
  ClearCatalogue();
  for (const PlantData* d : db.AllOf<PlantData>(plant_folder)) {
    plant_data.push_back(d);
    // A repeated id keeps its first plant here, while the list holds both.
    index().emplace(d->id, d);
  }
}

void PlantData::ClearCatalogue() {
  plant_data.clear();
  index().clear();
}

const PlantData* PlantData::Get(const std::string& id) {
  auto it = index().find(id);
  return it == index().end() ? nullptr : it->second;
}

const engine::TemplateRef& PlantData::GetStagePrefab(int stage) const {
  // With three stage templates, stages 0 to 2 use their own; -1 or 3 gets plant_prefab.
  if (stage >= 0 && static_cast<size_t>(stage) < growth_stage_prefabs.size()) return growth_stage_prefabs[stage];
  return plant_prefab;
}

}  // namespace tw
