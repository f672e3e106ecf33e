/*
 * Keeps the catalogue of creatures: a list in load order and an index by id, filled and cleared
 * together. Until a Load has run, Get finds nothing.
 */
#include "game/content/CharacterData.h"

#include <unordered_map>

#include "game/content/ConstructionData.h"
#include "game/content/ContentLibrary.h"
#include "game/content/ItemData.h"
#include "game/content/PlantData.h"

namespace tw {

TW_REGISTER_ASSET(CharacterData)

namespace {
std::unordered_map<std::string, const CharacterData*>& index() {
  static std::unordered_map<std::string, const CharacterData*> map;
  return map;
}
}  // namespace

void CharacterData::Load(const std::string& characters_folder) { Load(ContentLibrary::Get(), characters_folder); }

void CharacterData::Load(const engine::AssetDatabase& db, const std::string& characters_folder) {
  // Makes a reload replace the catalogue instead of adding to it.
  ClearCatalogue();
  for (const CharacterData* d : db.AllOf<CharacterData>(characters_folder)) {
    character_data.push_back(d);
    // emplace keeps the first entry for an id: a duplicate still joins the list, but Get returns
    // the earlier one.
    index().emplace(d->id, d);
  }
}

void CharacterData::ClearCatalogue() {
  character_data.clear();
  index().clear();
}

const CharacterData* CharacterData::Get(const std::string& character_id) {
  auto it = index().find(character_id);
  return it == index().end() ? nullptr : it->second;
}

}  // namespace tw
