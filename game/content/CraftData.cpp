/*
 * Joins the item, construction, plant and character catalogues into one list with an index by id,
 * and answers searches by id and group from them. Load copies the pointers those catalogues hold
 * at that moment, so it has to run again after one of them is reloaded. Questions about objects in
 * the world are passed on to Craftable.
 */
#include "game/content/CraftData.h"

#include <unordered_map>

#include "game/content/CharacterData.h"
#include "game/content/ConstructionData.h"
#include "game/content/ItemData.h"
#include "game/content/PlantData.h"
#include "game/world/Craftable.h"

namespace tw {

TW_REGISTER_ASSET(CraftData)

namespace {
std::unordered_map<std::string, const CraftData*>& craft_index() {
  static std::unordered_map<std::string, const CraftData*> index;
  return index;
}
}  // namespace

// Clears first, so a repeated call does not list records twice. The list keeps records that share
// an id while the index holds one: if an item and a plant are both "corn", GetAll has both and
// Get("corn") returns the item, because items are added first.
void CraftData::Load() {
  craft_data.clear();
  craft_index().clear();
  auto add = [](const CraftData* d) {
    craft_data.push_back(d);
    craft_index().emplace(d->id, d);  // the first of an id wins, like a walk of the list
  };
  for (const auto* d : ItemData::GetAll()) add(d);
  for (const auto* d : ConstructionData::GetAll()) add(d);
  for (const auto* d : PlantData::GetAll()) add(d);
  for (const auto* d : CharacterData::GetAll()) add(d);
}

void CraftData::ClearCatalogue() {
  craft_data.clear();
  craft_index().clear();
}

// Null for an unknown id.
const CraftData* CraftData::Get(const std::string& id) {
  auto it = craft_index().find(id);
  return it == craft_index().end() ? nullptr : it->second;
}

std::vector<const CraftData*> CraftData::GetAllInGroup(const GroupData* group) {
  std::vector<const CraftData*> out;
  for (const auto* d : craft_data)
    if (d->HasGroup(group)) out.push_back(d);
  return out;
}

// Results keep catalogue order; craft_sort_order is not applied here.
std::vector<const CraftData*> CraftData::GetAllCraftableInGroup(
    const std::function<bool(const std::string&)>& is_unlocked, const GroupData* group) {
  std::vector<const CraftData*> out;
  for (const auto* d : craft_data) {
    // A quantity below 1 rules a record out even when it is unlocked.
    if (d->craft_quantity < 1 || !d->HasGroup(group)) continue;
    // is_unlocked is asked only about records that are not craftable by default. It may be empty,
    // and calling an empty std::function throws, hence the test.
    if (d->craftable || (is_unlocked && is_unlocked(d->id))) out.push_back(d);
  }
  return out;
}

int CraftData::CountSceneObjects(const CraftData* data) { return Craftable::CountSceneObjects(data); }

int CraftData::CountSceneObjects(const CraftData* data, glm::vec3 pos, float range) {
  return Craftable::CountSceneObjects(data, pos, range);
}

int CraftData::CountObjectInRadius(const CraftData* data, glm::vec3 pos, float radius) {
  return Craftable::CountSceneObjects(data, pos, radius);
}

std::vector<engine::Object*> CraftData::GetAllObjectsOf(const CraftData* data) { return Craftable::GetAllObjectsOf(data); }

engine::Object* CraftData::Create(const CraftData* data, glm::vec3 pos, PlayerCharacter* owner) {
  return Craftable::Create(data, pos, owner);
}

// Compares addresses, not group_id, so two GroupData records with the same group_id count as
// different groups. A null group never matches.
bool CraftData::HasGroup(const GroupData* group) const {
  if (!group) return false;
  for (const auto* g : groups)
    if (g == group) return true;
  return false;
}

// One shared group is enough; an empty list gives false.
bool CraftData::HasGroup(const std::vector<const GroupData*>& mgroups) const {
  for (const auto* g : mgroups)
    if (HasGroup(g)) return true;
  return false;
}

// These four return null when the record is of another kind.
const ItemData* CraftData::GetItem() const { return dynamic_cast<const ItemData*>(this); }
const ConstructionData* CraftData::GetConstruction() const { return dynamic_cast<const ConstructionData*>(this); }
const PlantData* CraftData::GetPlant() const { return dynamic_cast<const PlantData*>(this); }
const CharacterData* CraftData::GetCharacter() const { return dynamic_cast<const CharacterData*>(this); }

// Repeated entries become counts: wood, wood, stone gives wood 2 and stone 1. Null entries are
// skipped, and the counts are not multiplied by craft_quantity.
CraftCostData CraftData::GetCraftCost() const {
  CraftCostData cost;
  for (const auto* item : craft_items)
    if (item) cost.craft_items.Add(item, 1);
  for (const auto* group : craft_fillers)
    if (group) cost.craft_fillers.Add(group, 1);
  for (const auto* req : craft_requirements)
    if (req) cost.craft_requirements.Add(req, 1);
  cost.craft_near = craft_near;
  return cost;
}

}  // namespace tw
