#pragma once
// A fixed spot that holds a count of one item kind: a woodpile, a crate of fish. The count is a
// custom value of the save data under "<uid>_count" (a stack without uid shares "_count"), so it
// survives scene loads; the deposit and withdraw actions change it.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/content/ItemData.h"
#include "game/world/RegistryList.h"

namespace tw::engine {
class Object;
}  // namespace tw::engine

namespace tw {

class Selectable;
class UniqueID;

class ItemStack : public engine::Component {
 public:
  static constexpr const char* kCountSuffix = "_count";

  // ---- designer fields
  const ItemData* item = nullptr;  // the only kind it takes
  int item_start = 0;              // given the first time the stack exists in a save
  int item_max = 20;               // deposits stop at this count
  engine::Ref<engine::Object> item_mesh;  // shown while the count is above 0

  // ---- found at creation
  engine::Ref<Selectable> selectable;
  engine::Ref<UniqueID> unique_id;

  static inline RegistryList<ItemStack> stack_list;

  std::string GetCountUID() const;
  int GetItemCount() const;
  void AddItem(int value);
  void RemoveItem(int value);  // never below 0

  const std::string& GetUID() const;
  glm::vec3 GetPosition() const;

  static ItemStack* GetNearest(glm::vec3 pos, float range = 999.0f);
  static const std::vector<ItemStack*>& GetAll() { return stack_list.Items(); }

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("item", &ItemStack::item)
        .Field("item_start", &ItemStack::item_start, {0, 1000})
        .Field("item_max", &ItemStack::item_max, {0, 1000})
        .Field("item_mesh", &ItemStack::item_mesh);
  }

 private:
  void SetCount(int count);

  int stack_slot_ = -1;
};

}  // namespace tw
