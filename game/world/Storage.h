#pragma once
// A chest: its contents are the storage inventory of the save data whose uid is the chest's own
// uid, shown in the player's storage panel when it is opened. A chest new to a save is given
// one of each of its starting items, once.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/content/ItemData.h"
#include "game/world/RegistryList.h"

namespace tw {

class Buildable;
class PlayerCharacter;
class Selectable;
class UniqueID;

class Storage : public engine::Component {
 public:
  // ---- designer fields
  int storage_size = 10;  // slots shown in the storage panel
  std::vector<const ItemData*> starting_items;  // one unit each, the first time the chest is in a save

  // ---- found at creation
  engine::Ref<UniqueID> unique_id;
  engine::Ref<Selectable> select;

  static inline RegistryList<Storage> storage_list;

  // Shows this chest in the player's storage panel; a chest without uid is logged and stays shut.
  void OpenStorage(PlayerCharacter* player);
  // The uid of the contents; "" without one.
  const std::string& GetUID() const;
  glm::vec3 GetPosition() const;
  Selectable* GetSelectable() const { return select.Get(); }

  // Strictly within range.
  static Storage* GetNearest(glm::vec3 pos, float range = 999.0f);
  static const std::vector<Storage*>& GetAll() { return storage_list.Items(); }

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("storage_size", &Storage::storage_size).Field("starting_items", &Storage::starting_items);
  }

 private:
  // Makes the contents the first time this uid is seen in the save data.
  void InitStorage();

  int list_slot_ = -1;
};

}  // namespace tw
