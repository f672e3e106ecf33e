#pragma once
// Something the player builds in the world: fences, chests, stations, soil.
#include <string>
#include <unordered_map>
#include <vector>

#include "game/content/CraftData.h"
#include "game/content/DurabilityType.h"

namespace tw {

class ConstructionData : public CraftData {
 public:
  engine::TemplateRef construction_prefab;
  const ItemData* take_item_data = nullptr;  // given back when the construction is picked up
  DurabilityType durability_type = DurabilityType::None;
  float durability = 0.0f;  // game hours

  static inline std::vector<const ConstructionData*> construction_data;

  static void Load(const std::string& constructions_folder);
  // From a given database rather than the game's content (tools, tests).
  static void Load(const engine::AssetDatabase& db, const std::string& constructions_folder);
  static void ClearCatalogue();
  static const ConstructionData* Get(const std::string& construction_id);
  static const std::vector<const ConstructionData*>& GetAll() { return construction_data; }

  bool HasDurability() const;

  template <class F>
  static void Describe(F& f) {
    CraftData::Describe(f);
    f.Field("construction_prefab", &ConstructionData::construction_prefab)
        .Field("take_item_data", &ConstructionData::take_item_data)
        .Field("durability_type", &ConstructionData::durability_type)
        .Field("durability", &ConstructionData::durability, {0, 1e6});
  }
};

}  // namespace tw
