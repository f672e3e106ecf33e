#pragma once
// A fire pit: fuel burns down over game time (one unit an hour) while the fire is lit, wood
// added keeps it going, and while it burns its selectable carries fire_group, the group the
// cooking actions merge with. The flames show while it burns, the wood while fuel is left.
//
// The fuel is kept, rounded, as a custom value under "<uid>_fire", so a fire burns on where it
// was after a save, a load or a scene change (not while the scene is unloaded).
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/content/GroupData.h"
#include "game/world/RegistryList.h"

namespace tw::engine {
class Object;
}  // namespace tw::engine

namespace tw {

class Buildable;
class Construction;
class Selectable;
class UniqueID;

class Firepit : public engine::Component {
 public:
  static constexpr const char* kFireSuffix = "_fire";

  // ---- designer fields
  const GroupData* fire_group = nullptr;  // the selectable's while the fire burns
  engine::Ref<engine::Object> fire_fx;     // shown while it burns
  engine::Ref<engine::Object> fuel_model;  // shown while fuel is left
  float start_fuel = 10.0f;                // game hours, for a new or scene-placed fire pit
  float wood_add_fuel = 2.0f;              // per unit of fuel added

  // ---- found at creation
  engine::Ref<Selectable> select;
  engine::Ref<Construction> construction;
  engine::Ref<Buildable> buildable;
  engine::Ref<UniqueID> unique_id;

  // ---- state
  bool is_on = false;
  float fuel = 0.0f;

  static inline RegistryList<Firepit> firepit_list;

  void AddFuel(float value);
  bool IsOn() const { return is_on; }
  float GetFuel() const { return fuel; }
  // The hover tooltip's line: burning with so many hours of fuel, or out.
  std::string GetTooltipInfo() const;
  // "<uid>_fire", or "" without a uid (nothing is stored then).
  std::string GetFireUID() const;
  glm::vec3 GetPosition() const;
  Selectable* GetSelectable() const { return select.Get(); }

  // Strictly within range.
  static Firepit* GetNearest(glm::vec3 pos, float range = 999.0f);
  static const std::vector<Firepit*>& GetAll() { return firepit_list.Items(); }

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("fire_group", &Firepit::fire_group)
        .Field("fire_fx", &Firepit::fire_fx)
        .Field("fuel_model", &Firepit::fuel_model)
        .Field("start_fuel", &Firepit::start_fuel)
        .Field("wood_add_fuel", &Firepit::wood_add_fuel);
  }

 private:
  void OnBuild();
  void SaveFuel();
  // The look and the group follow the fuel.
  void Refresh();

  int list_slot_ = -1;
};

}  // namespace tw
