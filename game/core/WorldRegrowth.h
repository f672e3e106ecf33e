#pragma once
// Makes a harvested resource grow back: when the object goes (or, for OnCreate, as soon as it
// exists) a WorldRegrowthData record is written into the save data, at a spot on the ground
// within range. The game clock runs every record down, in every scene; once one is spent and
// its scene is loaded, SpawnRegrowth makes the content there, with the record's chance.
//
// Nothing is scheduled while max objects of the same content stand within range, so a wood
// never fills up, nor twice for the same uid.
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "game/core/WorldRegrowthData.h"
#include "game/core/WorldRegrowthType.h"

namespace tw::engine {
class Object;
}  // namespace tw::engine

namespace tw {

class CraftData;
class Craftable;
class Destructible;
class Item;
class Selectable;
class UniqueID;

class WorldRegrowth : public engine::Component {
 public:
  static constexpr int kPositionAttempts = 10;
  static constexpr float kMinScale = 0.75f;
  static constexpr float kMaxScale = 1.25f;
  static constexpr float kRoomRadius = 0.4f;  // of the free space a regrown object needs

  WorldRegrowthType type = WorldRegrowthType::OnDeath;
  float range = 10.0f;
  int max = 5;
  float probability = 0.5f;
  float duration = 48.0f;  // game hours
  engine::LayerMask valid_floor = engine::LayerMask::Of(9);
  bool random_rotation = false;
  bool random_scale = false;

  // Found at creation; each may be absent.
  engine::Ref<UniqueID> unique_id;
  engine::Ref<Craftable> craftable;
  engine::Ref<Item> item;
  engine::Ref<Destructible> destruct;
  engine::Ref<Selectable> select;

  // Schedules the regrowth of this object, when its rules allow.
  void SpawnRegrow();
  // The content of a spent record, made in the current scene with the record's chance; none
  // when it was not made (other scene, content gone, or the draw said no).
  static engine::Object* SpawnRegrowth(const WorldRegrowthData& data);
  // Stores a record under uid and returns it.
  static WorldRegrowthData* CreateRegrowthData(const std::string& uid, const CraftData* item, const std::string& scene,
                                               glm::vec3 pos, glm::quat rot, float scale, float duration,
                                               float probability);

  void OnCreate() override;
  void OnStart() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("type", &WorldRegrowth::type)
        .Field("range", &WorldRegrowth::range, {0, 10000})
        .Field("max", &WorldRegrowth::max, {0, 100000})
        .Field("probability", &WorldRegrowth::probability, {0, 1})
        .Field("duration", &WorldRegrowth::duration, {0, 1e6})
        .Field("valid_floor", &WorldRegrowth::valid_floor)
        .Field("random_rotation", &WorldRegrowth::random_rotation)
        .Field("random_scale", &WorldRegrowth::random_scale);
  }

 private:
  // Objects of the same content that count, strictly within range, this one left out.
  int CountOthersInRange(const CraftData* data) const;
  // A spot on floor within range of centre with room to stand; false when the last attempt
  // found none.
  static bool FindRegrowPosition(glm::vec3 centre, float range, engine::LayerMask floor, glm::vec3& pos);
  static bool HasRoom(glm::vec3 pos, engine::LayerMask floor);
  // The range and floor its content's template gives its regrowth (the defaults without one).
  static void SettingsOf(const CraftData& content, float& range, engine::LayerMask& floor);
};

}  // namespace tw
