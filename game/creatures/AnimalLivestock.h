#pragma once
// A farm animal. Beside a Character it wanders round where it started, looks for food once it
// is hungry and eats it, and over game time grows into another creature (a chick into a hen) or
// produces an item, laid on the floor (eggs) or held until a player collects it (milk).
//
// Every timer and counter is a custom value of the save data under the creature's uid, so they
// run on across scenes, sleep and saves: "_eat_time" (the last meal), "_grow_time" (the last
// growth or production, shared by both), "_eat" (meals since) and "_product" (waiting products).
#include <string>

#include <glm/vec3.hpp>

#include "engine/assets/Enum.h"
#include "engine/assets/Field.h"
#include "engine/core/Ref.h"
#include "game/content/CharacterData.h"
#include "game/content/ItemData.h"
#include "game/core/TimeType.h"
#include "game/creatures/Animal.h"

namespace tw {

class AnimalFood;
class PlayerCharacter;

// The numbers are written in templates; never renumber.
enum class LivestockState {
  Wander = 0,
  MoveTo = 10,
  FindFood = 20,
  Eat = 25,
  Dead = 50,
};
TW_ENUM(LivestockState, Wander, MoveTo, FindFood, Eat, Dead)

enum class LivestockProduceType {
  DropFloor = 0,       // laid on the ground
  CollectAction = 10,  // waits on the animal until collected
};
TW_ENUM(LivestockProduceType, DropFloor, CollectAction)

class AnimalLivestock : public Animal {
 public:
  static constexpr const char* kEatTimeSuffix = "_eat_time";
  static constexpr const char* kGrowTimeSuffix = "_grow_time";
  static constexpr const char* kEatSuffix = "_eat";
  static constexpr const char* kProductSuffix = "_product";

  // ---- designer fields
  float wander_range = 10.0f;
  float wander_interval = 10.0f;
  float detect_range = 5.0f;
  TimeType time_type = TimeType::GameHours;
  bool eat = true;
  float eat_range = 1.0f;
  float eat_interval_time = 12.0f;
  const ItemData* item_produce = nullptr;
  LivestockProduceType item_collect_type = LivestockProduceType::DropFloor;
  int item_eat_count = 1;
  float item_produce_time = 24.0f;
  int item_max = 1;
  float item_max_range = 10.0f;
  const CharacterData* grow_to = nullptr;
  int grow_eat_count = 4;
  float grow_time = 48.0f;

  // ---- run-time state (the rest is Animal's)
  LivestockState state = LivestockState::Wander;
  engine::Ref<AnimalFood> target_food;
  float find_timer = 0.0f;

  // ---- products, meals and timers
  void CollectProduct(PlayerCharacter* player);
  bool HasProduct() const { return GetProductCount() > 0; }
  int GetProductCount() const;
  int GetEatCount() const;
  // The hover tooltip's lines: hungry or fed, and what it makes or grows into next.
  std::string GetTooltipInfo() const;
  bool IsHungry() const;
  bool EatTimeFinished() const;
  bool GrowTimeFinished() const;
  bool ProduceTimeFinished() const;
  void ResetEatTime();
  void ResetGrowTime();
  void Grow();
  void ProduceItem();

  // ---- orders
  void MoveToTarget(glm::vec3 pos, bool run);
  void StopAction();
  void ChangeState(LivestockState new_state);

  // ---- queries
  bool IsDead() const;
  LivestockState GetState() const { return state; }
  std::string KeyOf(const char* suffix) const;  // "" without a uid

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("wander_range", &AnimalLivestock::wander_range, {0, 10000})
        .Field("wander_interval", &AnimalLivestock::wander_interval, {0, 3600})
        .Field("detect_range", &AnimalLivestock::detect_range, {0, 10000})
        .Field("time_type", &AnimalLivestock::time_type)
        .Field("eat", &AnimalLivestock::eat)
        .Field("eat_range", &AnimalLivestock::eat_range, {0, 1000})
        .Field("eat_interval_time", &AnimalLivestock::eat_interval_time, {0, 1e6})
        .Field("item_produce", &AnimalLivestock::item_produce)
        .Field("item_collect_type", &AnimalLivestock::item_collect_type)
        .Field("item_eat_count", &AnimalLivestock::item_eat_count, {0, 1000})
        .Field("item_produce_time", &AnimalLivestock::item_produce_time, {0, 1e6})
        .Field("item_max", &AnimalLivestock::item_max, {0, 1000})
        .Field("item_max_range", &AnimalLivestock::item_max_range, {0, 10000})
        .Field("grow_to", &AnimalLivestock::grow_to)
        .Field("grow_eat_count", &AnimalLivestock::grow_eat_count, {0, 1000})
        .Field("grow_time", &AnimalLivestock::grow_time, {0, 1e6});
  }

 protected:
  bool IsIdleState() const override { return state == LivestockState::Wander || state == LivestockState::Dead; }
  float ActiveRange() const override { return detect_range; }

 private:
  bool TimeFinished(const char* suffix, float duration) const;
  int GetValue(const char* suffix) const;
  void SetValue(const char* suffix, int value);
  void UpdateSlow();
  void StartEating();
  void FinishEat();
  void WanderAway();
  glm::vec3 FindWanderTarget() const;
};

}  // namespace tw
