#pragma once
// The common base of everything the player can hold, build, sow or raise: identity, groups and
// the crafting recipe. Save data refers to content only by `id`, through these catalogues.
#include <concepts>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Field.h"
#include "game/content/ContentMedia.h"
#include "game/content/CraftCostData.h"
#include "game/content/GroupData.h"

namespace tw::engine {
class Object;
}

namespace tw {

class ItemData;
class ConstructionData;
class PlantData;
class CharacterData;
class PlayerCharacter;

class CraftData : public engine::Asset {
 public:
  std::string id;
  std::string title;
  SpriteMedia icon;
  std::string desc;
  std::vector<const GroupData*> groups;

  bool craftable = false;
  int craft_quantity = 1;
  float craft_duration = 0.0f;
  int craft_sort_order = 0;
  const GroupData* craft_near = nullptr;
  std::vector<const ItemData*> craft_items;
  std::vector<const GroupData*> craft_fillers;
  std::vector<const CraftData*> craft_requirements;
  AudioClipMedia craft_sound;

  // All content of the four kinds: items, constructions, plants, characters, in that order.
  static inline std::vector<const CraftData*> craft_data;

  // Refills craft_data from the four kind catalogues; run after their Load.
  static void Load();
  static void ClearCatalogue();
  static const CraftData* Get(const std::string& id);
  static const std::vector<const CraftData*>& GetAll() { return craft_data; }
  static std::vector<const CraftData*> GetAllInGroup(const GroupData* group);
  // Entries with craft_quantity >= 1 in the group that are craftable or unlocked.
  static std::vector<const CraftData*> GetAllCraftableInGroup(const std::function<bool(const std::string&)>& is_unlocked,
                                                              const GroupData* group);
  // For anything that answers IsIDUnlocked(id), such as the player's save record.
  template <class Character>
    requires requires(const Character& c, const std::string& s) {
      { c.IsIDUnlocked(s) } -> std::convertible_to<bool>;
    }
  static std::vector<const CraftData*> GetAllCraftableInGroup(const Character* character, const GroupData* group) {
    return GetAllCraftableInGroup(
        [character](const std::string& s) { return character != nullptr && character->IsIDUnlocked(s); }, group);
  }

  // The world objects made from content: Craftable's registry answers these.
  static int CountSceneObjects(const CraftData* data);
  static int CountSceneObjects(const CraftData* data, glm::vec3 pos, float range);
  static int CountObjectInRadius(const CraftData* data, glm::vec3 pos, float radius);
  static std::vector<engine::Object*> GetAllObjectsOf(const CraftData* data);
  static engine::Object* Create(const CraftData* data, glm::vec3 pos, PlayerCharacter* owner = nullptr);

  bool HasGroup(const GroupData* group) const;
  bool HasGroup(const std::vector<const GroupData*>& mgroups) const;

  const ItemData* GetItem() const;
  const ConstructionData* GetConstruction() const;
  const PlantData* GetPlant() const;
  const CharacterData* GetCharacter() const;

  CraftCostData GetCraftCost() const;

  template <class F>
  static void Describe(F& f) {
    f.Field("id", &CraftData::id)
        .Field("title", &CraftData::title)
        .Field("icon", &CraftData::icon)
        .Field("desc", &CraftData::desc)
        .Field("groups", &CraftData::groups)
        .Field("craftable", &CraftData::craftable)
        .Field("craft_quantity", &CraftData::craft_quantity, {0, 9999})
        .Field("craft_duration", &CraftData::craft_duration, {0, 3600})
        .Field("craft_sort_order", &CraftData::craft_sort_order)
        .Field("craft_near", &CraftData::craft_near)
        .Field("craft_items", &CraftData::craft_items)
        .Field("craft_fillers", &CraftData::craft_fillers)
        .Field("craft_requirements", &CraftData::craft_requirements)
        .Field("craft_sound", &CraftData::craft_sound);
  }

 protected:
  CraftData() = default;  // only the four kinds exist as assets
};

}  // namespace tw
