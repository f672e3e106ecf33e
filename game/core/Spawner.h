#pragma once
// Keeps some objects of its content kinds around a point of a scene: every spawn_interval game
// hours it makes one at a random spot on the ground within spawn_radius, unless spawn_max of
// them already stand within spawn_max_radius. It makes any content the catalogue can make
// (items and plants, constructions, and creatures once they can be made), through the catalogue.
//
// Its progress is kept in whole game hours under "<uid>_timer", so a spawner carries on after a
// scene change or a load; one without a uid starts afresh each time.
#include <string>
#include <vector>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"

namespace tw::engine {
class Object;
}  // namespace tw::engine

namespace tw {

class CraftData;
class UniqueID;

class Spawner : public engine::Component {
 public:
  static constexpr const char* kTimerSuffix = "_timer";
  static constexpr float kGroundSearch = 100.0f;

  float spawn_interval = 8.0f;  // game hours
  float spawn_radius = 10.0f;
  int spawn_max = 1;
  float spawn_max_radius = 10.0f;
  engine::LayerMask valid_floor_layer = engine::LayerMask::Of(9);
  std::vector<const CraftData*> spawn_data;
  float spawn_timer = 0.0f;  // game hours since the last attempt

  engine::Ref<UniqueID> unique_id;

  void SpawnIfNotMax();
  // One object of a kind drawn from spawn_data on the ground near the spawner; none when the
  // draw is empty, the spot has no ground or the content makes nothing.
  engine::Object* Spawn();
  bool IsFull() const { return CountObjectsInRange() >= spawn_max; }
  int CountObjectsInRange() const;
  std::string GetTimerUID() const;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("spawn_interval", &Spawner::spawn_interval, {0, 1e6})
        .Field("spawn_radius", &Spawner::spawn_radius, {0, 10000})
        .Field("spawn_max", &Spawner::spawn_max, {0, 100000})
        .Field("spawn_max_radius", &Spawner::spawn_max_radius, {0, 10000})
        .Field("valid_floor_layer", &Spawner::valid_floor_layer)
        .Field("spawn_data", &Spawner::spawn_data);
  }
};

}  // namespace tw
