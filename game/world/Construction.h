#pragma once
// A built structure: a fence, a chest, a furnace, a tilled soil tile. It is placed through its
// Buildable (a ghost until FinishBuild) and gets its BuiltConstructionData record, under a fresh
// uid, when the build finishes. Spawned from that record on later loads, it is built from the
// start. When its selectable is destroyed the record goes; a scene-placed construction instead
// lists its uid as a removed scene object.
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/assets/Field.h"
#include "engine/core/Ref.h"
#include "game/world/Craftable.h"
#include "game/content/ConstructionData.h"
#include "game/world/RegistryList.h"

namespace tw::engine {
class Transform;
}  // namespace tw::engine

namespace tw {

class Buildable;
class Destructible;
class Selectable;
class UniqueID;
struct BuiltConstructionData;

class Construction : public Craftable {
 public:
  // ---- designer fields
  const ConstructionData* data = nullptr;

  // ---- found at creation
  engine::Ref<Selectable> selectable;  // may be absent
  engine::Ref<Destructible> destruct;  // may be absent
  engine::Ref<Buildable> buildable;

  // Every live Construction in creation order.
  static inline RegistryList<Construction> construct_list;

  // ---- making constructions: each returns none when nothing could be made
  // The construction recorded under uid, when its record is of the current scene and its content
  // exists; built from the start.
  static Construction* Spawn(const std::string& uid, engine::Transform* parent);
  // An unbuilt ghost without a record; the caller starts its placement (Buildable.StartBuild).
  static Construction* CreateBuildMode(const ConstructionData* data, glm::vec3 pos);
  // Finished at once, with its record.
  static Construction* Create(const ConstructionData* data, glm::vec3 pos);
  static Construction* Create(const ConstructionData* data, glm::vec3 pos, glm::quat rot);

  // Dies as a destructible, else is destroyed through its selectable, else just goes.
  void Kill();

  bool IsBuilt() const;
  bool IsDead() const;
  bool CountsInScene() const override { return IsBuilt(); }

  Selectable* GetSelectable() const { return selectable.Get(); }
  Destructible* GetDestructible() const { return destruct.Get(); }
  Buildable* GetBuildable() const { return buildable.Get(); }
  BuiltConstructionData* SaveData() const;  // none until built, and for a scene-placed one
  const CraftData* GetData() const override;

  // ---- registry queries: built constructions only, except GetByUID, GetAllOf and GetAll
  static Construction* GetNearest(glm::vec3 pos, float range = 999.0f);
  static int CountInRange(glm::vec3 pos, float range);
  static int CountInRange(const ConstructionData* data, glm::vec3 pos, float range);
  static Construction* GetByUID(const std::string& uid);  // none for an empty uid
  static std::vector<Construction*> GetAllOf(const ConstructionData* data);
  static const std::vector<Construction*>& GetAll() { return construct_list.Items(); }

  void OnCreate() override;
  void OnStart() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("data", &Construction::data);
  }

 private:
  // The template instance as a new construction, or none (logged) when the template makes none.
  static Construction* Make(const ConstructionData* data, glm::vec3 pos, const glm::quat* rot);
  void OnBuild();
  void OnDeath();
  void Unlist() override;

  int construct_slot_ = -1;
  bool dead_ = false;
};

}  // namespace tw
