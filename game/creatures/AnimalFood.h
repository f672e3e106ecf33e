#pragma once
// Marks a world object farm animals eat: a dropped pile of feed (Item), a trough (ItemStack) or
// a plant. Eating takes one unit of a pile or a trough, or the whole plant.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/world/RegistryList.h"

namespace tw {

class Item;
class ItemStack;
class Plant;

class AnimalFood : public engine::Component {
 public:
  // ---- found at creation; each may be absent
  engine::Ref<Item> item;
  engine::Ref<ItemStack> stack;
  engine::Ref<Plant> plant;

  static inline RegistryList<AnimalFood> food_list;

  void EatFood();
  // False only for a trough that is empty.
  bool CanBeEaten() const;
  glm::vec3 GetPosition() const;

  // The closest food that can be eaten, strictly nearer than range.
  static AnimalFood* GetNearest(glm::vec3 pos, float range = 999.0f);
  static const std::vector<AnimalFood*>& GetAll() { return food_list.Items(); }

  void OnCreate() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F&) {}

 private:
  int food_slot_ = -1;
};

}  // namespace tw
