#pragma once
// A creature the player can raise or place: livestock, pets, mounts.
#include <string>
#include <vector>

#include "game/content/CraftData.h"

namespace tw {

class CharacterData : public CraftData {
 public:
  engine::TemplateRef character_prefab;
  const ItemData* take_item_data = nullptr;  // given when the creature is picked up

  static inline std::vector<const CharacterData*> character_data;

  static void Load(const std::string& characters_folder);
  // From a given database rather than the game's content (tools, tests).
  static void Load(const engine::AssetDatabase& db, const std::string& characters_folder);
  static void ClearCatalogue();
  static const CharacterData* Get(const std::string& character_id);
  static const std::vector<const CharacterData*>& GetAll() { return character_data; }

  template <class F>
  static void Describe(F& f) {
    CraftData::Describe(f);
    f.Field("character_prefab", &CharacterData::character_prefab).Field("take_item_data", &CharacterData::take_item_data);
  }
};

}  // namespace tw
