#pragma once
// A crafting station: a workbench and the like. While a player stands within its range, the
// player crafts from the station's recipe categories instead of its own, and using the station
// opens that player's crafting panel (unless the station's use is its own business: a fire pit
// is fed and cooked on, a furnace smelts; there the craft key opens the panel).
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/content/GroupData.h"
#include "game/world/RegistryList.h"

namespace tw {

class Buildable;
class PlayerCharacter;
class Selectable;

class CraftStation : public engine::Component {
 public:
  // Farther than this no station counts, whatever its range.
  static constexpr float kMaxRange = 99.0f;

  // ---- designer fields
  std::vector<const GroupData*> craft_groups;  // offered while a player is in range
  float range = 3.0f;
  bool open_on_use = true;  // using the object opens the crafting panel

  // ---- found at creation
  engine::Ref<Selectable> select;
  engine::Ref<Buildable> buildable;  // may be absent

  static inline RegistryList<CraftStation> station_list;

  bool HasCrafting() const { return !craft_groups.empty(); }
  bool IsGhost() const;  // a preview being placed
  glm::vec3 GetPosition() const;

  // The nearest station that is no ghost and whose distance to pos is below its own range.
  static CraftStation* GetNearestInRange(glm::vec3 pos);
  static const std::vector<CraftStation*>& GetAll() { return station_list.Items(); }

  void OnCreate() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("craft_groups", &CraftStation::craft_groups)
        .Field("range", &CraftStation::range)
        .Field("open_on_use", &CraftStation::open_on_use);
  }

 private:
  void OnUse(PlayerCharacter* player);

  int station_slot_ = -1;
};

}  // namespace tw
