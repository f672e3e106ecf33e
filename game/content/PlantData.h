#pragma once
// Something sown: crops, trees, bushes, with one template per growth stage.
#include <string>
#include <vector>

#include "game/content/CraftData.h"

namespace tw {

class PlantData : public CraftData {
 public:
  engine::TemplateRef plant_prefab;
  std::vector<engine::TemplateRef> growth_stage_prefabs;

  static inline std::vector<const PlantData*> plant_data;

  static void Load(const std::string& plant_folder);
  // From a given database rather than the game's content (tools, tests).
  static void Load(const engine::AssetDatabase& db, const std::string& plant_folder);
  static void ClearCatalogue();
  static const PlantData* Get(const std::string& id);
  static const std::vector<const PlantData*>& GetAll() { return plant_data; }

  // The stage's template, or plant_prefab when the stage is out of range.
  const engine::TemplateRef& GetStagePrefab(int stage) const;

  template <class F>
  static void Describe(F& f) {
    CraftData::Describe(f);
    f.Field("plant_prefab", &PlantData::plant_prefab).Field("growth_stage_prefabs", &PlantData::growth_stage_prefabs);
  }
};

}  // namespace tw
