#pragma once
// A mixing pot: using it opens the mixing panel on the pot's own inventory (the storage
// inventory under the pot's uid), where ingredients are laid in and mixed into the first of its
// recipes they pay for.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/content/ItemData.h"
#include "game/world/RegistryList.h"

namespace tw {

class PlayerCharacter;
class Selectable;
class UniqueID;

class MixingPot : public engine::Component {
 public:
  // ---- designer fields
  std::vector<const ItemData*> recipes;  // tried in order
  int max_items = 6;                     // ingredient slots
  bool clear_on_mix = false;             // a mix empties the pot, leftovers too

  // ---- found at creation and start
  engine::Ref<Selectable> select;
  engine::Ref<UniqueID> unique_id;

  static inline RegistryList<MixingPot> pot_list;

  // Shows the mixing panel for this pot; a pot without uid is logged and stays shut.
  void OpenMixing(PlayerCharacter* player);
  Selectable* GetSelectable() const { return select.Get(); }
  const std::string& GetUID() const;  // "" without one
  glm::vec3 GetPosition() const;

  // Strictly within range.
  static MixingPot* GetNearest(glm::vec3 pos, float range = 999.0f);
  static const std::vector<MixingPot*>& GetAll() { return pot_list.Items(); }

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("recipes", &MixingPot::recipes)
        .Field("max_items", &MixingPot::max_items)
        .Field("clear_on_mix", &MixingPot::clear_on_mix);
  }

 private:
  int list_slot_ = -1;
};

}  // namespace tw
