/*
 * Runs a farm animal as a state machine whose long-term progress lives in the save data. OnFrame
 * advances the current state, and about twice a second UpdateSlow lets a wandering animal look for
 * food, grow or produce. A meal goes from FindFood through Eat to FinishEat, which stamps the time
 * and raises the meal count that growth and production wait for. The state and its timers belong
 * to the component alone, while stamps and counts go through GetValue and SetValue under the
 * creature's uid.
 */
#include "game/creatures/AnimalLivestock.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/core/PlayerData.h"
#include "game/core/RoundHalfEven.h"
#include "game/creatures/AnimalFood.h"
#include "game/creatures/Character.h"
#include "game/creatures/CreatureMath.h"
#include "game/creatures/CreatureView.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterInventory.h"
#include "game/world/Craftable.h"
#include "game/world/Destructible.h"
#include "game/world/Item.h"
#include "game/world/Selectable.h"

namespace tw {

// After the Character (0), whose events it listens to.
TW_REGISTER_COMPONENT(AnimalLivestock, 5)

namespace {

using creature_math::kUp;

constexpr float kArrival = 0.11f;
constexpr float kEatDuration = 2.0f;
constexpr float kGiveUpStuck = 2.0f;   // seconds stuck on the way to food before giving up
constexpr float kGiveUpAny = 10.0f;    // seconds on the way to food before giving up anyway
constexpr float kSearchPause = -5.0f;  // no food is looked for for this long after giving up

}  // namespace

// ---- save values --------------------------------------------------------------------------------

std::string AnimalLivestock::KeyOf(const char* suffix) const {
  const std::string& uid = GetUID();
  return uid.empty() ? std::string() : uid + suffix;
}

int AnimalLivestock::GetValue(const char* suffix) const {
  const PlayerData* pdata = PlayerData::Get();
  return pdata ? pdata->GetCustomValue(KeyOf(suffix)) : 0;
}

void AnimalLivestock::SetValue(const char* suffix, int value) {
  if (PlayerData* pdata = PlayerData::Get()) pdata->SetCustomValue(KeyOf(suffix), value);
}

int AnimalLivestock::GetProductCount() const { return GetValue(kProductSuffix); }
int AnimalLivestock::GetEatCount() const { return GetValue(kEatSuffix); }

// Days compare whole numbers and include the last one: stamp 3 and duration 2 finish on day 5.
// Otherwise the total time must pass the sum: stamp 100 and duration 12 finish just after 112.
bool AnimalLivestock::TimeFinished(const char* suffix, float duration) const {
  const PlayerData* pdata = PlayerData::Get();
  if (!pdata) return false;
  const int stamp = GetValue(suffix);
  if (time_type == TimeType::GameDays) return pdata->day >= stamp + RoundToInt(duration);
  return pdata->GetTotalTime() > duration + static_cast<float>(stamp);
}

bool AnimalLivestock::EatTimeFinished() const { return TimeFinished(kEatTimeSuffix, eat_interval_time); }
bool AnimalLivestock::GrowTimeFinished() const { return TimeFinished(kGrowTimeSuffix, grow_time); }
bool AnimalLivestock::ProduceTimeFinished() const { return TimeFinished(kGrowTimeSuffix, item_produce_time); }
bool AnimalLivestock::IsHungry() const { return eat && EatTimeFinished(); }

namespace {

// Must use the same unit as TimeFinished, which adds a duration to this number. Custom values are
// integers, so the total time is rounded.
int Stamp(const PlayerData& pdata, TimeType type) {
  return type == TimeType::GameDays ? pdata.day : RoundToInt(pdata.GetTotalTime());
}

}  // namespace

void AnimalLivestock::ResetEatTime() {
  if (const PlayerData* pdata = PlayerData::Get()) SetValue(kEatTimeSuffix, Stamp(*pdata, time_type));
}

void AnimalLivestock::ResetGrowTime() {
  if (const PlayerData* pdata = PlayerData::Get()) SetValue(kGrowTimeSuffix, Stamp(*pdata, time_type));
}

// ---- products and growth ------------------------------------------------------------------------

void AnimalLivestock::CollectProduct(PlayerCharacter* player) {
  const int waiting = GetProductCount();
  if (waiting <= 0 || !player) return;
  // One product is taken per call; the rest stay waiting on the animal.
  SetValue(kProductSuffix, waiting - 1);
  if (PlayerCharacterInventory* items = player->Inventory(); items && item_produce)
    items->GainItem(item_produce, 1, transform().GetPosition());
}

// The timer and the meals are spent even when the limit below stops the item from being made, so a
// full floor costs the animal that round.
void AnimalLivestock::ProduceItem() {
  ResetGrowTime();
  SetValue(kEatSuffix, 0);
  if (!item_produce) return;
  const glm::vec3 pos = transform().GetPosition();
  if (item_collect_type == LivestockProduceType::DropFloor) {
    const Character* c = character.Get();
    const int animals = c ? Character::CountInRange(c->data, pos, item_max_range) : 1;
    const int lying = Craftable::CountSceneObjects(item_produce, pos, item_max_range);
    // The limit is shared by the animals of this kind in range: with 3 of them and item_max 2,
    // laying stops once 6 items lie there.
    if (lying < animals * item_max) Item::Create(item_produce, pos, 1);
  } else if (GetProductCount() < item_max) {
    SetValue(kProductSuffix, GetProductCount() + 1);
  }
}

void AnimalLivestock::Grow() {
  Character* c = character.Get();
  PlayerData* pdata = PlayerData::Get();
  if (!c || !grow_to || !pdata) return;
  const std::string uid = GetUID();
  pdata->RemoveCharacter(uid);
  pdata->RemoveObject(uid);
  // Nothing stands for the old uid any more: what was kept under it goes too, and the grown
  // creature starts its own timers under its new uid.
  for (const char* suffix : {kEatTimeSuffix, kGrowTimeSuffix, kEatSuffix, kProductSuffix})
    pdata->RemoveCustomValue(KeyOf(suffix));
  // Position and rotation are copied before the object is destroyed, for the grown creature to
  // take over.
  const engine::Transform& t = transform();
  const glm::vec3 pos = t.GetPosition();
  const glm::quat rot = t.GetRotation();
  // Makes IsDead true at once, so a later OnFrame on this object does nothing more.
  state = LivestockState::Dead;
  runtime().Destroy(object());
  Character::Create(grow_to, pos, rot);
}

// ---- orders -------------------------------------------------------------------------------------

void AnimalLivestock::ChangeState(LivestockState new_state) {
  state = new_state;
  // The wander interval, the give-up limits and the meal's length are all measured from this
  // reset.
  state_timer = 0.0f;
}

void AnimalLivestock::MoveToTarget(glm::vec3 pos, bool run) {
  is_running = run;
  ChangeState(LivestockState::MoveTo);
  if (Character* c = character.Get()) {
    c->ClearTargets();
    c->MoveTo(pos);
  }
}

void AnimalLivestock::StopAction() {
  if (Character* c = character.Get()) c->Stop();
  is_running = false;
  target_food.Reset();
  ChangeState(LivestockState::Wander);
}

bool AnimalLivestock::IsDead() const {
  const Character* c = character.Get();
  return state == LivestockState::Dead || (c && c->IsDead());
}

// Drawn round start_pos rather than the present position, so repeated walks don't carry the animal
// ever farther off.
glm::vec3 AnimalLivestock::FindWanderTarget() const { return creature_view::WanderPoint(start_pos, wander_range); }

void AnimalLivestock::WanderAway() {
  wander_target = FindWanderTarget();
  if (Character* c = character.Get()) {
    c->ClearTargets();
    c->MoveTo(wander_target);
  }
}

void AnimalLivestock::StartEating() {
  if (Character* c = character.Get()) {
    c->Stop();
    if (const AnimalFood* food = target_food.Get()) c->FaceTorward(food->GetPosition());
  }
  ChangeState(LivestockState::Eat);
  creature_view::Trigger(animator.Get(), "Eat");
}

// Eats the food before dropping the reference, then restarts the hunger timer. The meal counts
// towards both grow_eat_count and item_eat_count.
void AnimalLivestock::FinishEat() {
  if (AnimalFood* food = target_food.Get()) food->EatFood();
  ResetEatTime();
  SetValue(kEatSuffix, GetEatCount() + 1);
  target_food.Reset();
  ChangeState(LivestockState::Wander);
}

// ---- every frame --------------------------------------------------------------------------------

void AnimalLivestock::OnFrame() {
  if (creature_view::GamePaused()) return;
  Character* c = character.Get();
  // Comes before the return below, so a dead or switched-off animal still has its animator
  // updated.
  ShowMotion();
  if (!c || IsDead() || !is_active) return;

  const float dt = runtime().time.delta_time;
  state_timer += dt;
  find_timer += dt;
  const glm::vec3 pos = transform().GetPosition();

  switch (state) {
    case LivestockState::Wander:
      if (state_timer > wander_interval) {
        // Restarts at -1 to 1, so with the default interval of 10 the next walk begins 9 to 11 s
        // later and a herd doesn't move in step.
        state_timer = creature_view::Rand().Range(-1.0f, 1.0f);
        WanderAway();
      }
      if (c->IsStuck()) c->Stop();
      break;
    case LivestockState::MoveTo:
      if (c->HasReachedMoveTarget(kArrival)) StopAction();
      break;
    case LivestockState::FindFood: {
      // Looked up anew each frame, so the target follows whichever food is nearest now and is lost
      // if another animal finishes it.
      AnimalFood* food = AnimalFood::GetNearest(pos, detect_range);
      target_food = food;
      if (!food) {
        ChangeState(LivestockState::Wander);
        return;
      }
      if (!c->IsTryMoving()) {
        c->ClearTargets();
        c->MoveTo(food->GetPosition());
      }
      if (glm::distance(pos, food->GetPosition()) < eat_range) {
        StartEating();
        return;
      }
      // state_timer runs from the start of the search, so being stuck counts only after its first
      // 2 s; after 10 s the search ends in any case.
      if ((c->IsStuck() && state_timer > kGiveUpStuck) || state_timer > kGiveUpAny) {
        ChangeState(LivestockState::Wander);
        // UpdateSlow needs find_timer above 0, so about 5 s of active time pass before the next
        // search.
        find_timer = kSearchPause;
        WanderAway();
      }
      break;
    }
    case LivestockState::Eat: {
      const AnimalFood* food = target_food.Get();
      // Food that vanishes or runs out during the meal ends it without counting, and the animal
      // stays hungry.
      if (!food || !food->CanBeEaten()) {
        target_food.Reset();
        ChangeState(LivestockState::Wander);
        return;
      }
      if (state_timer > kEatDuration) FinishEat();
      break;
    }
    case LivestockState::Dead:
      break;
  }

  // Reached only by the cases that break; those that return have just changed state and leave the
  // slow look for a later frame.
  if (SlowUpdateDue(dt)) UpdateSlow();
}

void AnimalLivestock::UpdateSlow() {
  // Growing and producing also wait for Wander, so neither interrupts a meal or an ordered move.
  if (state != LivestockState::Wander) return;
  if (eat && EatTimeFinished() && find_timer > 0.0f) {
    if (AnimalFood* food = AnimalFood::GetNearest(transform().GetPosition(), detect_range)) {
      target_food = food;
      ChangeState(LivestockState::FindFood);
      // Ends the wander walk; FindFood gives its own move order only once the character is no
      // longer trying to move.
      if (Character* c = character.Get()) c->Stop();
    }
  }
  // Both conditions must hold: with the defaults, more than 48 game hours since the stamp and at
  // least 4 meals. Growth is tried before production and returns, because Grow destroys this
  // object.
  if (grow_to && GrowTimeFinished() && GetEatCount() >= grow_eat_count) {
    Grow();
    return;
  }
  if (item_produce && ProduceTimeFinished() && GetEatCount() >= item_eat_count) ProduceItem();
}

// ---- lifecycle ----------------------------------------------------------------------------------

void AnimalLivestock::OnCreate() {
  // Must come first, since it fills the destruct reference used below.
  FetchSiblings();
  if (Destructible* d = destruct.Get()) {
    d->onDamaged.Add(this, [this] {
      // A hit on an animal already dead plays no hurt animation.
      if (!IsDead()) onDamaged.Invoke();
    });
    d->onDeath.Add(this, [this] {
      ChangeState(LivestockState::Dead);
      onDeath.Invoke();
    });
  }
}

void AnimalLivestock::OnStart() {
  HookAnimations();
  // A new animal starts its timers now.
  if (GetValue(kEatTimeSuffix) < 0.01f) ResetEatTime();
  // An unset stamp reads as 0. Left so, an animal new at hour 500 would pass 0 + 48 at once and
  // need only its meals to grow.
  if (GetValue(kGrowTimeSuffix) < 0.01f) ResetGrowTime();
}

}  // namespace tw
