/*
 * Keeps the catalogue of constructions, as a list for walking through and an index for lookup by
 * id, and tells whether a construction wears out. Load fills both from one folder of a database.
 */
#include "game/content/ConstructionData.h"

#include <unordered_map>

#include "game/content/CharacterData.h"
#include "game/content/ContentLibrary.h"
#include "game/content/ItemData.h"
#include "game/content/PlantData.h"

namespace tw {

TW_REGISTER_ASSET(ConstructionData)

namespace {
std::unordered_map<std::string, const ConstructionData*>& index() {
  static std::unordered_map<std::string, const ConstructionData*> map;
  return map;
}
}  // namespace

void ConstructionData::Load(const std::string& constructions_folder) {
  Load(ContentLibrary::Get(), constructions_folder);
}

void ConstructionData::Load(const engine::AssetDatabase& db, const std::string& constructions_folder) {
  // Both containers hold plain pointers, so the old ones are dropped before the new set goes in.
  ClearCatalogue();
  for (const ConstructionData* d : db.AllOf<ConstructionData>(constructions_folder)) {
    construction_data.push_back(d);
    // With two constructions of the same id, the first loaded stays in the index.
    index().emplace(d->id, d);
  }
}

void ConstructionData::ClearCatalogue() {
  construction_data.clear();
  index().clear();
}

const ConstructionData* ConstructionData::Get(const std::string& construction_id) {
  auto it = index().find(construction_id);
  return it == index().end() ? nullptr : it->second;
}

bool ConstructionData::HasDurability() const {
  // Both parts are needed: a type with a durability of 0 counts as having none.
  return durability_type != DurabilityType::None && durability >= 0.1f;
}

}  // namespace tw
