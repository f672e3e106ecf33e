/*
 * Keeps a list of the edible objects in existence, so a hungry animal can ask GetNearest for one
 * without searching the scene. Entries join in OnCreate and leave in OnDestroy, while GetNearest
 * skips those disabled, inactive or not edible now. EatFood then uses up the food through
 * whichever sibling it finds first.
 */
#include "game/creatures/AnimalFood.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/world/Item.h"
#include "game/world/ItemStack.h"
#include "game/world/Plant.h"
#include "game/world/RegistryQueries.h"

namespace tw {

// After the item, stack and plant it finds (0).
TW_REGISTER_COMPONENT(AnimalFood, 5)

namespace {

// The list is static and outlives its objects, so it is emptied at shutdown.
const bool kInstalled = [] {
  engine::Runtime::AddShutdownHook([] { AnimalFood::food_list.Clear(); });
  return true;
}();

}  // namespace

void AnimalFood::EatFood() {
  if (Item* i = item.Get())
    i->EatItem();
  else if (ItemStack* s = stack.Get())
    s->RemoveItem(1);
  else if (Plant* p = plant.Get())
    p->KillNoLoot();
}

// A pile already on its way out (taken, eaten up) is no meal either.
bool AnimalFood::CanBeEaten() const {
  // The count decides for a trough, which stays in the list while empty and can be refilled.
  if (const ItemStack* s = stack.Get()) return s->GetItemCount() > 0;
  if (const Item* i = item.Get()) return !i->IsRemoved();
  if (const Plant* p = plant.Get()) return p->IsBuilt();
  return true;
}

glm::vec3 AnimalFood::GetPosition() const { return transform().GetPosition(); }

AnimalFood* AnimalFood::GetNearest(glm::vec3 pos, float range) {
  return NearestIn(food_list, pos, range, [](const AnimalFood& f) {
    return f.IsEnabled() && f.object().IsActiveInHierarchy() && f.CanBeEaten();
  });
}

void AnimalFood::OnCreate() {
  engine::Object& self = object();
  item = self.GetComponent<Item>();
  stack = self.GetComponent<ItemStack>();
  plant = self.GetComponent<Plant>();
  food_list.Add(this, food_slot_);
}

void AnimalFood::OnDestroy() { food_list.Remove(food_slot_); }

}  // namespace tw
