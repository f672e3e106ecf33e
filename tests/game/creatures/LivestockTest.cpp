// Farm animals on the bundled farm: hunger and meals from the trough and the feed put down,
// eggs on the floor and their limit, milk held for collection, a chick growing into a hen, all
// kept in the save's custom values under the animal's uid.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/actions/ActionCollectProductFill.h"
#include "game/content/ItemData.h"
#include "game/core/PlayerData.h"
#include "game/core/TrainedCharacterData.h"
#include "game/creatures/AnimalFood.h"
#include "game/creatures/AnimalLivestock.h"
#include "game/creatures/Character.h"
#include "game/player/PlayerCharacterInventory.h"
#include "game/world/Craftable.h"
#include "game/world/Item.h"
#include "game/world/ItemStack.h"
#include "tests/game/creatures/CreatureFarm.h"

namespace tw {
namespace {

using test::CreatureFarm;

constexpr glm::vec3 kOpen{-6.0f, 0.0f, -2.0f};

struct LivestockFarm : CreatureFarm {
  AnimalLivestock* Animal(const std::string& id, glm::vec3 pos) {
    Character* c = Character::Create(Data(id), pos);
    AnimalLivestock* animal = c ? c->GetComponent<AnimalLivestock>() : nullptr;
    EXPECT_NE(animal, nullptr) << id;
    if (animal) animal->wander_interval = 1e6f;
    Frames(1);
    return animal;
  }
  static PlayerData& Save() { return *PlayerData::Get(); }
  static void SetValueOf(const AnimalLivestock* a, const char* suffix, int value) {
    Save().SetCustomValue(a->KeyOf(suffix), value);
  }
  static int Value(const AnimalLivestock* a, const char* suffix) { return Save().GetCustomValue(a->KeyOf(suffix)); }
  // Whole days on, at the same hour, so no day ends under the test.
  static void AddDays(int days) { Save().day += days; }
  // Moves the clock to a total number of game hours (no frame may run after it).
  static void SetHours(float hours) {
    Save().day = 1 + static_cast<int>(hours / 24.0f);
    Save().day_time = hours - static_cast<float>(Save().day - 1) * 24.0f;
  }
};

TEST_F(LivestockFarm, TheMealIntervalIsCountedInRoundedHoursOrInDays) {
  AnimalLivestock* hen = Animal("chicken", kOpen);
  struct Case {
    TimeType type;
    float interval;
    float meal_at;     // total hours
    float asked_at;    // total hours
    bool hungry;
  };
  const Case cases[] = {
      {TimeType::GameHours, 12, 30.4f, 42.0f, false},  // 12 after the rounded stamp of 30, not more
      {TimeType::GameHours, 12, 30.4f, 42.1f, true},
      {TimeType::GameDays, 1, 2 * 24 + 23.5f, 3 * 24 + 0.1f, true},  // a meal on day 3, hungry from day 4
      {TimeType::GameDays, 1, 2 * 24 + 0.5f, 2 * 24 + 23.9f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked_at);
    hen->time_type = c.type;
    hen->eat_interval_time = c.interval;
    SetHours(c.meal_at);
    hen->ResetEatTime();
    SetHours(c.asked_at);
    EXPECT_EQ(hen->IsHungry(), c.hungry);
  }
}

TEST_F(LivestockFarm, AHungryHenEatsFromTheFeedPutDownAndCountsTheMeal) {
  AnimalLivestock* hen = Animal("chicken", kOpen);
  AddDays(1);  // long after the first stamp: hungry
  ASSERT_TRUE(hen->IsHungry());
  Item* feed = Item::Create(ItemData::Get("wheat"), kOpen + glm::vec3(2.5f, 0.0f, 0.0f), 2);
  ASSERT_NE(feed->GetComponent<AnimalFood>(), nullptr) << "wheat falls as feed";
  ASSERT_TRUE(RunUntil(2.0f, [&] { return hen->GetState() == LivestockState::FindFood; }));
  ASSERT_TRUE(RunUntil(10.0f, [&] { return hen->GetState() == LivestockState::Eat; }));
  ASSERT_TRUE(RunUntil(3.0f, [&] { return hen->GetState() == LivestockState::Wander; }));
  EXPECT_EQ(hen->GetEatCount(), 1);
  EXPECT_EQ(feed->quantity, 1) << "one unit a meal";
  EXPECT_FALSE(hen->IsHungry());
}

TEST_F(LivestockFarm, AnAnimalThatCannotReachItsFoodGivesUpAndWaitsBeforeLookingAgain) {
  AnimalLivestock* hen = Animal("chicken", kOpen);
  hen->character->move_enabled = false;  // it never gets there
  AddDays(1);
  Item::Create(ItemData::Get("wheat"), kOpen + glm::vec3(3.0f, 0.0f, 0.0f), 1);
  ASSERT_TRUE(RunUntil(2.0f, [&] { return hen->GetState() == LivestockState::FindFood; }));
  ASSERT_TRUE(RunUntil(11.0f, [&] { return hen->GetState() == LivestockState::Wander; }));
  EXPECT_LT(hen->find_timer, -4.5f);
  Frames(200);  // 4 seconds: still waiting
  EXPECT_EQ(hen->GetState(), LivestockState::Wander);
  EXPECT_TRUE(RunUntil(2.5f, [&] { return hen->GetState() == LivestockState::FindFood; }));
}

TEST_F(LivestockFarm, HensStopLayingWhileTheirShareOfEggsLiesAround) {
  AnimalLivestock* a = Animal("chicken", kOpen);
  AnimalLivestock* b = Animal("chicken", kOpen + glm::vec3(1.5f, 0.0f, 0.0f));
  const ItemData* egg = ItemData::Get("egg");
  const glm::vec3 at = a->transform().GetPosition();
  a->ProduceItem();
  b->ProduceItem();
  EXPECT_EQ(Craftable::CountSceneObjects(egg, at, a->item_max_range), 2) << "one egg each for two hens";
  SetValueOf(a, AnimalLivestock::kEatSuffix, 3);
  a->ProduceItem();
  EXPECT_EQ(Craftable::CountSceneObjects(egg, at, a->item_max_range), 2) << "the third is lost";
  EXPECT_EQ(a->GetEatCount(), 0) << "a lost product still resets the meals";
}

TEST_F(LivestockFarm, ACowHoldsOneMilkUntilItIsCollectedIntoABottle) {
  AnimalLivestock* cow = Animal("cow", kOpen);
  ASSERT_EQ(cow->item_collect_type, LivestockProduceType::CollectAction);
  cow->ProduceItem();
  cow->ProduceItem();
  EXPECT_EQ(cow->GetProductCount(), 1) << "item_max 1: the second is lost";

  PlayerCharacterInventory& items = *player->Inventory();
  const int milk = items.CountItem(ItemData::Get("milk"));
  cow->CollectProduct(player);
  EXPECT_EQ(items.CountItem(ItemData::Get("milk")), milk + 1);
  EXPECT_FALSE(cow->HasProduct());
  cow->CollectProduct(player);
  EXPECT_EQ(items.CountItem(ItemData::Get("milk")), milk + 1) << "nothing more to collect";
}

TEST_F(LivestockFarm, TheHensOfTheFarmLayWhileThePlayerIsAwayAndTheTimersSurviveASave) {
  AnimalLivestock* hen = Animal("chicken", kOpen);
  const std::string uid = hen->GetUID();
  SetValueOf(hen, AnimalLivestock::kEatSuffix, 1);
  const int stamp = Value(hen, AnimalLivestock::kGrowTimeSuffix);
  const int eggs = Craftable::CountSceneObjects(ItemData::Get("egg"));
  // Away in the forest for a day: the farm is rebuilt from the save on the way back, and the
  // stamp it kept says the time has come.
  AddDays(1);
  ASSERT_TRUE(OpenFarm());
  Frames(1);  // spawned before the first frame
  Character* back = Character::GetByUID(uid);
  ASSERT_NE(back, nullptr);
  AnimalLivestock* again = back->GetComponent<AnimalLivestock>();
  ASSERT_TRUE(RunUntil(3.0f, [&] { return Craftable::CountSceneObjects(ItemData::Get("egg")) > eggs; }));
  EXPECT_EQ(again->GetEatCount(), 0);
  EXPECT_GT(Value(again, AnimalLivestock::kGrowTimeSuffix), stamp);
}

TEST_F(LivestockFarm, AFedChickGrowsIntoAHenWithANewRecordAfterTheNight) {
  AnimalLivestock* chick = Animal("chick", kOpen);
  const std::string uid = chick->GetUID();
  ASSERT_NE(chick->grow_to, nullptr);
  SetValueOf(chick, AnimalLivestock::kEatSuffix, chick->grow_eat_count);
  AddDays(1 + static_cast<int>(chick->grow_time / 24.0f));  // slept through
  ASSERT_TRUE(RunUntil(3.0f, [&] { return Character::GetByUID(uid) == nullptr; }));
  Frames(2);
  EXPECT_EQ(Save().GetCharacter(uid), nullptr);
  EXPECT_FALSE(Save().HasCustomValue(uid + AnimalLivestock::kEatSuffix));
  Character* hen = Character::GetNearest(kOpen, 1.0f);
  ASSERT_NE(hen, nullptr);
  EXPECT_EQ(hen->data->id, "chicken");
  ASSERT_NE(hen->SaveData(), nullptr);
  EXPECT_NE(hen->GetUID(), uid);
}

TEST_F(LivestockFarm, TheFarmTroughFeedsTheAnimals) {
  ItemStack* trough = nullptr;
  for (ItemStack* s : ItemStack::GetAll())
    if (s->GetUID() == "FarmTrough00001") trough = s;
  ASSERT_NE(trough, nullptr);
  ASSERT_NE(trough->GetComponent<AnimalFood>(), nullptr);
  const int before = trough->GetItemCount();
  StandAt(trough->GetPosition() + glm::vec3(0.0f, 0.0f, -3.0f));  // the camera comes along
  AddDays(2);
  ASSERT_TRUE(RunUntil(40.0f, [&] { return trough->GetItemCount() < before; }));
}

}  // namespace
}  // namespace tw
