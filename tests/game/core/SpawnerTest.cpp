// Spawners on a headless farm: they keep their kinds up to their cap around them, find ground
// for what they make, and carry their progress across loads in whole game hours.
#include "game/core/Spawner.h"

#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>

#include "game/content/CraftData.h"
#include "game/content/GameData.h"
#include "tests/game/world/WorldObjectFixture.h"

namespace tw {
namespace {

using test::WorldObjectFixture;

// The member initializers register the stone, the ore and the post before the constructor body
// loads the crafting data and the farm, so these kinds are already known during the load.
struct SpawnerTest : WorldObjectFixture {
  ItemData& stone = DroppableItem("stone");
  ItemData& ore = DroppableItem("ore");
  ConstructionData& post = Construct("post");

  SpawnerTest() {
    CraftData::Load();
    LoadFarm();
  }

  // A designer-placed spawner of stone and ore, at most `max` of them within 6 units.
  Spawner& Place(glm::vec3 pos, int max, const std::string& uid = "SPAWNERSTONE1") {
    engine::Runtime::CreationBatch batch(rt);
    engine::Object& o = rt.CreateObject("Spawner");
    o.transform.SetPosition(pos);
    o.AddComponent<UniqueID>().unique_id = uid;
    auto& spawner = o.AddComponent<Spawner>();
    spawner.spawn_data = {&stone, &ore};
    spawner.spawn_radius = 3.0f;
    spawner.spawn_max = max;
    spawner.spawn_max_radius = 6.0f;
    spawner.spawn_interval = 8.0f;
    return spawner;
  }
  // Converts in-game hours to the real seconds a frame is given: at a multiplier of 60, 8 hours
  // would be 8 * 3600 / 60 = 480 seconds.
  static float SecondsFor(float hours) { return hours * 3600.0f / TheGame::Settings().game_time_mult; }
};

TEST_F(SpawnerTest, AtItsCapASpawnerMakesNothingAndBelowItMakesOneOnTheGround) {
  Spawner& spawner = Place({2, 0, 2}, 1);
  // This ore is 2 units from the spawner and fills the cap of 1, while the stone at 7 units lies
  // beyond the counted 6.
  Item& lying = PlacedItem(ore, {4, 0, 2}, "OREORE000001");
  PlacedItem(stone, {2, 0, 9}, "FARSTONE0001");  // outside the counted radius
  Frames(1);
  EXPECT_TRUE(spawner.IsFull());
  spawner.SpawnIfNotMax();
  EXPECT_EQ(Item::GetAll().size(), 2u);

  lying.DestroyItem();
  EXPECT_FALSE(spawner.IsFull());
  spawner.SpawnIfNotMax();
  // Again 2, but now the far stone plus the new item; back() below needs a list that is not empty.
  ASSERT_EQ(Item::GetAll().size(), 2u);
  const Item& made = *Item::GetAll().back();
  EXPECT_TRUE(made.data == &stone || made.data == &ore);
  EXPECT_LT(glm::distance(made.GetPosition(), glm::vec3(2, 0, 2)), 3.0f);
  EXPECT_NEAR(made.GetPosition().y, 0.0f, 1e-4f);
  EXPECT_TRUE(save->GetDroppedItem(made.GetUID())) << "made as the catalogue makes an item, with its record";
  EXPECT_TRUE(spawner.IsFull());
}

TEST_F(SpawnerTest, ItCountsEveryKindItMakesAndMakesAnyContentOfTheCatalogue) {
  Spawner& spawner = Place({0, 0, 0}, 2);
  spawner.spawn_data = {&post};
  Frames(1);
  // The last two calls must find the cap of 2 reached.
  for (int i = 0; i < 4; ++i) spawner.SpawnIfNotMax();
  EXPECT_EQ(Construction::GetAll().size(), 2u) << "constructions, up to the cap";
  EXPECT_EQ(spawner.CountObjectsInRange(), 2);
}

TEST_F(SpawnerTest, WithoutGroundBelowTheSpotNothingIsMadeAndTheTimerStartsAgain) {
  Spawner& spawner = Place({100, 0, 100}, 3);
  Frames(1);
  // 8.5 hours passes the interval of 8, so a try is due; it fails, and the timer goes to 0 rather
  // than keeping the extra half hour.
  rt.Frame(SecondsFor(8.5f));
  EXPECT_TRUE(Item::GetAll().empty());
  EXPECT_FLOAT_EQ(spawner.spawn_timer, 0.0f);
}

TEST_F(SpawnerTest, EveryIntervalItTriesOnceAndItsTimerSurvivesALoadInWholeHours) {
  designer_objects = [this] { Place({2, 0, 2}, 5); };
  LoadFarm();
  Spawner* spawner = rt.scene().FindObject("Spawner")->GetComponent<Spawner>();
  rt.Frame(SecondsFor(5.4f));
  EXPECT_EQ(save->GetCustomValue("SPAWNERSTONE1_timer"), 5);
  EXPECT_TRUE(Item::GetAll().empty());
  // 5.4 + 3.0 = 8.4 hours crosses the interval of 8 once, and the remaining 0.4 is dropped.
  rt.Frame(SecondsFor(3.0f));
  EXPECT_EQ(Item::GetAll().size(), 1u) << "past 8 hours: one try";
  EXPECT_FLOAT_EQ(spawner->spawn_timer, 0.0f);

  rt.Frame(SecondsFor(6.6f));
  LoadFarm();
  // The spawner is looked up again because the load builds the farm anew; its 6.6 hours come back
  // as about 7.
  spawner = rt.scene().FindObject("Spawner")->GetComponent<Spawner>();
  EXPECT_NEAR(spawner->spawn_timer, 7.0f, 0.01f) << "the saved whole hours, and the first frame's";
  TheGame::Get()->Pause();
  // Five more hours would carry the timer past 8 and reset it if the pause did not hold it.
  rt.Frame(SecondsFor(5.0f));
  EXPECT_NEAR(spawner->spawn_timer, 7.0f, 0.01f) << "not while paused";

  // Without a uid a spawner keeps nothing.
  EXPECT_EQ(Place({0, 0, 0}, 1, "").GetTimerUID(), "");
}

}  // namespace
}  // namespace tw
