/*
 * Holds what items, plants, constructions and characters share: identity, membership of a common
 * registry, counting and creation by content. Objects enter the registry in OnCreate and leave
 * through the virtual Unlist, which a kind with its own list overrides to leave both. Counting and
 * lookup match the pointer that GetData returns, while Create goes the other way, from a content
 * record to the maker of its kind.
 */
#include "game/world/Craftable.h"

#include <limits>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/core/PlayerData.h"
#include "game/core/UniqueID.h"
#include "game/creatures/Character.h"
#include "game/content/CharacterData.h"
#include "game/content/ConstructionData.h"
#include "game/content/ItemData.h"
#include "game/content/PlantData.h"
#include "game/world/Construction.h"
#include "game/world/Destructible.h"
#include "game/world/Item.h"
#include "game/world/Plant.h"
#include "game/world/RegistryQueries.h"
#include "game/world/Selectable.h"

namespace tw {

namespace {

const bool kInstalled = [] {
  engine::Runtime::AddShutdownHook([] { Craftable::craftable_list.Clear(); });
  return true;
}();

}  // namespace

void Craftable::OnCreate() {
  cselect = GetComponent<Selectable>();
  unique_id = GetComponent<UniqueID>();
  craftable_list.Add(this, craftable_slot_);
}

void Craftable::OnDestroy() { Unlist(); }

bool Craftable::HasUID() const { return !GetUID().empty(); }

const std::string& Craftable::GetUID() const {
  // The result is a reference, so the empty answer needs a string that outlives the call.
  static const std::string kNone;
  const UniqueID* uid = unique_id.Get();
  return uid ? uid->unique_id : kNone;
}

bool Craftable::IsRemovedSceneObject() const {
  const PlayerData* pdata = PlayerData::Get();
  return !was_spawned && HasUID() && pdata && pdata->IsObjectRemoved(GetUID());
}

void Craftable::Unlist() { craftable_list.Remove(craftable_slot_); }

glm::vec3 Craftable::GetPosition() const { return transform().GetPosition(); }

void Craftable::Destroy() {
  // The Destructible is asked first whatever the kind, so an item that has one is killed through
  // it and does not reach DestroyItem.
  if (Destructible* d = GetComponent<Destructible>()) {
    d->Kill();
  } else if (auto* item = dynamic_cast<Item*>(this)) {
    item->DestroyItem();
  } else if (Selectable* select = cselect.Get()) {
    select->Destroy(0.0f);
  }
}

// ---- registry queries ---------------------------------------------------------------------------

Craftable* Craftable::GetNearest(glm::vec3 pos, float range) { return NearestIn(craftable_list, pos, range); }

int Craftable::CountSceneObjects(const CraftData* data) {
  // With the largest float as range the distance does not limit the count, so the choice of the
  // origin as centre has no effect.
  return CountSceneObjects(data, glm::vec3(0.0f), std::numeric_limits<float>::max());
}

int Craftable::CountSceneObjects(const CraftData* data, glm::vec3 pos, float range) {
  if (!data) return 0;
  return CountIn(craftable_list, pos, range,
                 [data](const Craftable& c) { return c.GetData() == data && c.CountsInScene(); });
}

// A content record is of one kind only, so the objects of one content are all of one registry
// and the creation order of the common list is that registry's order.
std::vector<engine::Object*> Craftable::GetAllObjectsOf(const CraftData* data) {
  std::vector<engine::Object*> out;
  if (!data) return out;
  // Raw may hold empty entries, hence the null test. CountsInScene is not asked here, so ghosts
  // are returned although the counts above leave them out.
  for (Craftable* c : craftable_list.Raw())
    if (c && c->GetData() == data) out.push_back(&c->object());
  return out;
}

engine::Object* Craftable::Create(const CraftData* data, glm::vec3 pos, PlayerCharacter* /*owner*/) {
  if (!data) return nullptr;
  if (const ItemData* item = data->GetItem()) {
    Item* made = Item::Create(item, pos, 1);
    return made ? &made->object() : nullptr;
  }
  if (const PlantData* plant = data->GetPlant()) {
    // A made plant is the whole plant: its main template with that template's own stage.
    Plant* made = Plant::Create(plant, pos, Plant::kMainTemplate);
    return made ? &made->object() : nullptr;
  }
  // Construction::Create finishes the build at once, so the caller gets a solid object and not a
  // ghost waiting to be placed.
  if (const ConstructionData* construct = data->GetConstruction()) {
    Construction* made = Construction::Create(construct, pos);
    return made ? &made->object() : nullptr;
  }
  if (const CharacterData* character = data->GetCharacter()) {
    Character* made = Character::Create(character, pos);
    return made ? &made->object() : nullptr;
  }
  return nullptr;
}

}  // namespace tw
