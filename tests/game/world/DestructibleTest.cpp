// Objects with hit points on a headless farm: damage through armour, one death with its loot
// however often it is asked for, loot by chance, a spilled chest, regeneration and hit points
// across a reload, loot on a slope, the shake's rest point, the health bar, the nearest-target
// queries, and the constructions, plants and placement that die through it.
#include "game/world/Destructible.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/content/GameData.h"
#include "game/content/PlantData.h"
#include "game/core/PlayerData.h"
#include "game/core/TheGame.h"
#include "game/inventory/InventoryData.h"
#include "game/ui/HPBar.h"
#include "game/world/Buildable.h"
#include "game/world/Construction.h"
#include "game/world/Item.h"
#include "game/world/Plant.h"
#include "game/world/Selectable.h"
#include "tests/game/world/WorldObjectFixture.h"

namespace tw {
namespace {

using Prepare = std::function<void(Destructible&)>;

// Stumps built from an in-code template are laid down by every farm load, then found by uid and
// hit, healed or killed through the component's own methods. Results are read from the live
// component, from the save, and from the list of items lying in the scene. A load creates the
// objects anew while the save carries hit points and removals across, so a pointer taken before
// LoadFarm has to be looked up again after it. Setup callbacks run while an object is being
// created, which puts armour, loot and hit points in place before its first frame.
struct DestructibleTest : test::WorldObjectFixture {
  // ItemsOf compares item data by address, so wood and stone are references to the registered
  // records, never copies of them.
  ItemData& wood = DroppableItem("wood");
  ItemData& stone = DroppableItem("stone");

  DestructibleTest() {
    // The collider is 1.0 high with its centre at 0.5, so it spans 0 to 1 above the object's
    // position, and a stump placed at y 0 stands on the floor.
    templates.Add("Stump", {{"name", "Stump"},
                            {"components",
                             {{{"component", "Selectable"}},
                              {{"component", "UniqueID"}},
                              {{"component", "Destructible"}},
                              {{"component", "BoxCollider"}, {"size", {0.6, 1.0, 0.6}}, {"center", {0.0, 0.5, 0.0}}}}}});
    // A bar as the destructible makes it: the HPBar over a group.
    templates.Add("Bar", {{"name", "Bar"},
                          {"components", {{{"component", "HPBar"}}}},
                          {"children", {{{"name", "Group"}, {"components", {{{"component", "UIGroup"}}}}}}}});
    // With auto_destroy on, a built tower that loses its footing is killed. The test that takes
    // the floor away depends on it.
    templates.Add("Tower", {{"name", "Tower"},
                            {"components",
                             {{{"component", "Selectable"}},
                              {{"component", "UniqueID"}},
                              {{"component", "Construction"}},
                              {{"component", "Buildable"}, {"auto_destroy", true}},
                              {{"component", "Destructible"}},
                              {{"component", "BoxCollider"}, {"size", {1.0, 1.0, 1.0}}, {"center", {0.0, 0.5, 0.0}}}}}});
  }

  // A stump the designers placed, set up before its creation as a template sets it.
  Destructible& Stump(glm::vec3 pos, const std::string& uid, const Prepare& setup = {}) {
    // An empty setup has to be skipped, because calling an empty std::function throws.
    engine::Object& o = Placed("Stump", pos, uid, [&](engine::Object& obj) {
      if (setup) setup(*obj.GetComponent<Destructible>());
    });
    return *o.GetComponent<Destructible>();
  }
  // Stumps that come back with every load of the farm.
  void PlaceStumps(std::vector<std::pair<std::string, Prepare>> stumps, glm::vec3 at = {0, 0, 0}) {
    // The list and the start point are captured by value, since the callback runs again at each
    // later LoadFarm, long after this method's arguments are gone.
    designer_objects = [this, stumps, at] {
      glm::vec3 pos = at;
      for (const auto& [uid, setup] : stumps) {
        Stump(pos, uid, setup);
        // Stumps stand 3 units apart along x in the order of the list: three of them from the
        // origin lie at x 0, 3 and 6. The nearest-target test counts on both the spacing and the
        // order.
        pos.x += 3.0f;
      }
    };
    LoadFarm();
  }
  // Gives null when no object has the uid, which is how the tests see that a killed stump stayed
  // away after a reload.
  static Destructible* ByUID(const std::string& uid) {
    Selectable* s = Selectable::GetByUID(uid);
    return s ? s->GetDestructible() : nullptr;
  }
  // Counts item objects, not quantities: one pile of seven wood counts as 1.
  static int ItemsOf(const ItemData& data) {
    int n = 0;
    for (Item* item : Item::GetAll())
      if (item->data == &data) ++n;
    return n;
  }
  TheGame& Game() { return *TheGame::Get(); }
};

TEST_F(DestructibleTest, EveryHitCostsAtLeastOnePointAndTheArmourTakesTheRest) {
  struct Case {
    int damage, armor, lost;
  };
  // The loss is damage less armour, but at least 1. So 10 against 5 costs 5, while 3 against 5
  // would come to -2 and still costs 1, as does a hit of 0 on no armour.
  const Case cases[] = {{3, 5, 1}, {10, 5, 5}, {5, 5, 1}, {0, 0, 1}, {12, 0, 12}};
  std::vector<std::pair<std::string, Prepare>> stumps;
  for (size_t i = 0; i < std::size(cases); ++i)
    stumps.emplace_back("StumpArmour0" + std::to_string(i), [armor = cases[i].armor](Destructible& d) { d.armor = armor; });
  PlaceStumps(stumps);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(testing::Message() << c.damage << " against " << c.armor);
    Destructible* d = ByUID(stumps[i].first);
    ASSERT_NE(d, nullptr);
    int damaged = 0;
    // The event has to fire even for a hit that the armour almost wholly absorbs, and once per
    // hit, not once per point.
    d->onDamaged.Add([&] { ++damaged; });
    d->TakeDamage(c.damage);
    EXPECT_EQ(d->hp, 100 - c.lost);
    EXPECT_EQ(save->GetCustomValue(stumps[i].first + "_hp"), 100 - c.lost) << "kept in the save at once";
    EXPECT_EQ(damaged, 1);
  }
}

// Death takes effect in the killing call: loot, disabled colliders and the removal record are all
// there before a frame passes. Only the object itself lingers for destroy_delay, and in that time
// it must ignore further damage, kills and healing, or it would drop its loot twice or come back
// to life.
TEST_F(DestructibleTest, AHitToZeroKillsOnceWithItsLootThoughKilledAgainWhileItGoes) {
  PlaceStumps({{"StumpDelayed01", [this](Destructible& d) {
                  d.hp = 10;
                  d.destroy_delay = 1.0f;
                  d.loots = {&wood, &wood};
                }}});
  Destructible* d = ByUID("StumpDelayed01");
  ASSERT_NE(d, nullptr);
  int deaths = 0, damaged = 0;
  d->onDeath.Add([&] { ++deaths; });
  d->onDamaged.Add([&] { ++damaged; });
  // The Ref turns false once the object is destroyed. The raw pointer cannot tell, so the Ref is
  // checked before the pointer is used again and is the one asked at the end.
  engine::Ref<Destructible> ref(d);

  d->TakeDamage(10);
  EXPECT_TRUE(d->IsDead());
  EXPECT_EQ(d->hp, 0);
  EXPECT_EQ(damaged, 1) << "the killing hit is a hit too";
  EXPECT_EQ(ItemsOf(wood), 2);
  for (const auto& c : d->colliders) EXPECT_FALSE(c->IsEnabled()) << "nothing hits a dead thing";
  EXPECT_TRUE(save->IsObjectRemoved("StumpDelayed01"));
  // The removal record takes the place of the saved hit points, so a dead object leaves no stale
  // value under its uid.
  EXPECT_FALSE(save->HasCustomValue("StumpDelayed01_hp"));

  // During its death effects, every way to kill it again does nothing.
  Frames(10);
  ASSERT_TRUE(ref);
  d->Kill();
  d->KillNoLoot();
  d->TakeDamage(50);
  d->Heal(50);
  EXPECT_EQ(ItemsOf(wood), 2);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(damaged, 1);
  EXPECT_EQ(d->hp, 0);
  Frames(50);
  EXPECT_FALSE(ref) << "gone after its delay";

  // The designers' callback places the stump again on this load. It is the removal record in the
  // save that keeps it away.
  LoadFarm();
  EXPECT_EQ(ByUID("StumpDelayed01"), nullptr) << "and it stays gone";
}

// Covers three sources of drops at once: fixed loot, random loot and stored stacks. The random
// entry has a chance of 1, so its absence cannot be luck.
TEST_F(DestructibleTest, KillNoLootPlaysItsDeathButLeavesNothing) {
  PlaceStumps({{"StumpEaten0001", [this](Destructible& d) {
                  d.loots = {&wood};
                  d.loots_random = {{&stone, 1.0f}};
                }}});
  // Nothing but the shared uid ties a storage to its object. Giving a stump an inventory under its
  // own uid is enough to make it a chest.
  save->GetInventory(InventoryType::Storage, "StumpEaten0001")->AddItem("stone", 3, 0.0f, "StoneStack0001");
  Destructible* d = ByUID("StumpEaten0001");
  int deaths = 0;
  d->onDeath.Add([&] { ++deaths; });
  d->KillNoLoot();
  EXPECT_TRUE(d->IsDead());
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(Item::GetAll().empty()) << "no loot and no spilled storage";
  EXPECT_TRUE(save->IsObjectRemoved("StumpEaten0001"));
}

TEST_F(DestructibleTest, RandomLootDropsByItsChance) {
  std::vector<std::pair<std::string, Prepare>> stumps;
  // Chances of 0 and 1 are the two ends where the outcome is fixed, so the test stays repeatable
  // although the drops are rolled. Twelve stumps give each end twelve rolls.
  for (int i = 0; i < 12; ++i)
    stumps.emplace_back("StumpChance" + std::to_string(10 + i),
                        [this](Destructible& d) { d.loots_random = {{&wood, 0.0f}, {&stone, 1.0f}}; });
  PlaceStumps(stumps);
  for (const auto& [uid, setup] : stumps) ByUID(uid)->Kill();
  EXPECT_EQ(ItemsOf(wood), 0) << "never at 0";
  EXPECT_EQ(ItemsOf(stone), 12) << "always at 1";
}

// A spilled stack becomes one item in the scene that keeps its uid, quantity and durability. An id
// without item data cannot become an item, so that stack stays in the storage instead of being
// lost.
TEST_F(DestructibleTest, ABrokenChestSpillsEveryStackWithItsOwnWearAndUid) {
  ItemData& axe = DroppableItem("axe", DurabilityType::UsageCount, 50.0f);
  PlaceStumps({{"ChestStump0001", {}}});
  InventoryData& storage = *save->GetInventory(InventoryType::Storage, "ChestStump0001");
  storage.AddItemAt("wood", 0, 7, 0.0f, "WoodStack00001");
  // Worn down to 12.5 of 50, so an axe dropped with fresh durability would be noticed.
  storage.AddItemAt("axe", 1, 1, 12.5f, "AxeStack000001");
  storage.AddItemAt("stone", 2, 2, 0.0f, "StoneStack0001");
  storage.AddItemAt("nothing_known", 3, 4, 0.0f, "LostStack00001");
  ByUID("ChestStump0001")->Kill();
  ASSERT_EQ(Item::GetAll().size(), 3u) << "the unknown stack stays behind";
  const Item* worn = Item::GetByUID("AxeStack000001");
  ASSERT_NE(worn, nullptr);
  EXPECT_EQ(worn->data, &axe);
  EXPECT_FLOAT_EQ(worn->SaveData()->durability, 12.5f);
  ASSERT_NE(Item::GetByUID("WoodStack00001"), nullptr);
  EXPECT_EQ(Item::GetByUID("WoodStack00001")->quantity, 7);
  EXPECT_NE(Item::GetByUID("StoneStack0001"), nullptr);
  const InventoryData* left = save->inventories.get("ChestStump0001");
  ASSERT_NE(left, nullptr) << "the unknown stack is kept";
  // A stack left in the storage as well would exist twice under one uid, once on the ground and
  // once in the save.
  EXPECT_EQ(left->items.size(), 1u) << "the spilled stacks are not also kept in the storage";
}

// When the spill empties the storage, its entry goes from the save too. It outlives its chest only
// while it still holds something, as with the unknown stack in the test above.
TEST_F(DestructibleTest, ABrokenChestWithOnlyKnownStacksLeavesNoStorageInTheSave) {
  PlaceStumps({{"ChestStump0002", {}}});
  save->GetInventory(InventoryType::Storage, "ChestStump0002")->AddItemAt("wood", 0, 3, 0.0f, "WoodStack00002");
  ByUID("ChestStump0002")->Kill();
  EXPECT_NE(Item::GetByUID("WoodStack00002"), nullptr);
  EXPECT_FALSE(save->inventories.contains("ChestStump0002"));
}

TEST_F(DestructibleTest, AHurtTreeRegainsAPointAGameHourAndKeepsItThroughAReload) {
  PlaceStumps({{"StumpHealing01", [](Destructible& d) { d.hp_regen = 0.5f; }},
               {"StumpNoRegen01", [](Destructible& d) { d.hp_regen = 0.01f; }}});
  // One game hour a second.
  Game().speed_multiplier = 3600.0f / TheGame::Settings().game_time_mult;
  Destructible* healing = ByUID("StumpHealing01");
  Destructible* still = ByUID("StumpNoRegen01");
  healing->TakeDamage(5);
  still->TakeDamage(5);
  // 45 frames are 0.9 of an hour and bring nothing yet. The ten that follow make it 1.1, enough
  // for exactly one point.
  Frames(45);
  EXPECT_EQ(healing->hp, 95) << "not before the hour is full";
  Frames(10);
  EXPECT_EQ(healing->hp, 96);
  EXPECT_EQ(save->GetCustomValue("StumpHealing01_hp"), 96) << "the regained point is saved";
  EXPECT_EQ(still->hp, 95) << "0.01 is not above the switch";

  LoadFarm();
  // The load replaced the stump, so the old pointer is dead and the new object has to be fetched.
  healing = ByUID("StumpHealing01");
  ASSERT_NE(healing, nullptr);
  EXPECT_EQ(healing->hp, 96) << "the reload does not lose the point";
  EXPECT_EQ(healing->GetMaxHP(), 100);
  Game().speed_multiplier = 3600.0f / TheGame::Settings().game_time_mult;
  // From 96 four points are missing, hence four hours of fifty frames, with five frames to spare.
  Frames(50 * 4 + 5);
  EXPECT_EQ(healing->hp, 100) << "back to full, never past it";
  // Over an hour more at full health, long enough for a further point to show if the maximum did
  // not hold.
  Frames(60);
  EXPECT_EQ(healing->hp, 100);
}

// The bar is made on demand by the frame update, not by the hit itself, so a frame has to pass
// before it is looked at. The same update makes a new bar after a load, because the restored 40
// hit points are below the maximum.
TEST_F(DestructibleTest, AReloadRestoresTheHitPointsAndTheBarShowsAgainAtTheNextFrame) {
  PlaceStumps({{"RockStump0001", [this](Destructible& d) { d.hp_bar = Template("Bar"); }}});
  Destructible* rock = ByUID("RockStump0001");
  Frames(2);
  EXPECT_EQ(rock->hbar.Get(), nullptr) << "no bar at full health";
  rock->TakeDamage(60);
  Frames(1);
  ASSERT_NE(rock->hbar.Get(), nullptr);
  EXPECT_FLOAT_EQ(rock->hbar->canvas_group->alpha, 1.0f);

  LoadFarm();
  rock = ByUID("RockStump0001");
  ASSERT_NE(rock, nullptr);
  EXPECT_EQ(rock->hp, 40);
  Frames(1);
  ASSERT_NE(rock->hbar.Get(), nullptr);
  EXPECT_FLOAT_EQ(rock->hbar->canvas_group->alpha, 1.0f);
  // Being a child of the rock makes the bar move with it and be destroyed along with it.
  EXPECT_EQ(rock->hbar->object().transform.parent(), &rock->object().transform) << "made under the rock";

  rock->Heal(500);
  EXPECT_EQ(rock->hp, 100) << "healed up to the maximum";
  Frames(1);
  // At full health the bar is only faded out, not destroyed, so the reference to it still holds.
  EXPECT_FLOAT_EQ(rock->hbar->canvas_group->alpha, 0.0f) << "hidden at full health";
  engine::Ref<HPBar> bar(rock->hbar.Get());
  rock->Kill();
  Frames(1);
  EXPECT_FALSE(bar) << "the bar goes with its rock";
}

TEST_F(DestructibleTest, LootLiesOnTheGroundAroundTheObjectEvenOnASlope) {
  designer_objects = [this] {
    // A hillside rising to +x, 30 degrees steep, under a stump halfway up.
    engine::Object& hill = rt.CreateObject("Hill");
    hill.SetLayer(kFloorLayer);
    // The box is 2 thick and centred at y -1, so unrotated its top would lie at y 0. The turn of
    // 30 degrees about z then tilts that top up towards +x.
    hill.transform.SetPosition({10.0f, -1.0f, 0.0f});
    hill.transform.SetRotation(engine::Transform::Euler({0.0f, 0.0f, 30.0f}));
    hill.AddComponent<engine::BoxCollider>().size = {12.0f, 2.0f, 12.0f};
    // The height is that of the tilted top at x 10. The middle of the top moves to (9.5, -0.134),
    // and half a unit further along x the slope adds 0.5 * tan 30 = 0.289, which gives 0.155.
    Stump({10.0f, 0.155f, 0.0f}, "SlopeStump0001", [this](Destructible& d) {
      d.loots.assign(16, &stone);
    });
  };
  LoadFarm();
  Destructible* d = ByUID("SlopeStump0001");
  ASSERT_NE(d, nullptr);
  // Copied before the kill, as the distances are measured from here once the stump is on its way
  // out.
  const glm::vec3 at = d->GetPosition();
  d->Kill();
  ASSERT_EQ(ItemsOf(stone), 16);
  float lowest = 1e9f, highest = -1e9f;
  for (Item* item : Item::GetAll()) {
    const glm::vec3 p = item->GetPosition();
    // Height is left out, because the ring of 0.5 to 1 unit is measured flat and the slope would
    // otherwise stretch it.
    const float flat = glm::length(glm::vec2(p.x - at.x, p.z - at.z));
    EXPECT_GE(flat, 0.5f - 1e-3f);
    EXPECT_LE(flat, 1.0f + 1e-3f);
    engine::RaycastHit ground;
    ASSERT_TRUE(engine::Physics::Raycast({p.x, 10.0f, p.z}, {0, -1, 0}, ground, 20.0f));
    EXPECT_NEAR(p.y, ground.point.y, 0.02f) << "on the ground, neither in it nor over it";
    lowest = std::min(lowest, p.y);
    highest = std::max(highest, p.y);
  }
  // A rise of 0.4 at 30 degrees takes about 0.7 units along x. Sixteen pieces thrown around a ring
  // at least 1 unit across reach that easily, while loot dropped at one height would show no
  // difference.
  EXPECT_GT(highest - lowest, 0.4f) << "the loot spread up and down the slope";
}

// Each hit comes three frames after the last, while the object is still displaced. Were the rest
// point taken anew at every hit, the offsets would add up and the object would wander off.
TEST_F(DestructibleTest, AShakeEndsAtTheRestPointHoweverOftenItIsHit) {
  // Placed away from the origin, so a rest point left at zero could not pass for the right one.
  PlaceStumps({{"ShakyStump0001", {}}}, {2.0f, 0.0f, 3.0f});
  Destructible* d = ByUID("ShakyStump0001");
  const glm::vec3 rest = d->GetPosition();
  for (int i = 0; i < 6; ++i) {
    d->TakeDamage(1);
    Frames(3);
    EXPECT_GT(glm::distance(d->GetPosition(), rest), 1e-4f) << "it shakes";
  }
  Frames(40);
  EXPECT_FALSE(d->is_shaking);
  EXPECT_LT(glm::distance(d->GetPosition(), rest), 1e-6f);
}

TEST_F(DestructibleTest, TheNearestTargetIsALiveOneStrictlyInRange) {
  PlaceStumps({{"NearStump0001", {}}, {"NearStump0002", {}}, {"NearStump0003", {}}});
  // At x 0, 3 and 6.
  Destructible* first = ByUID("NearStump0001");
  Destructible* second = ByUID("NearStump0002");
  // The point 1.5 is equally far from the stumps at x 0 and x 3, so only their order decides.
  EXPECT_EQ(Destructible::GetNearest({1.5f, 0, 0}, 10.0f), first) << "a tie goes to the earlier";
  // The first stump is at distance 0, and 0 is not less than a range of 0.
  EXPECT_EQ(Destructible::GetNearest({0, 0, 0}, 0.0f), nullptr) << "strictly within range";
  first->SetEnabled(false);  // a ghost's
  EXPECT_EQ(Destructible::GetNearest({0, 0, 0}, 10.0f), second);
  first->SetEnabled(true);
  first->Kill();
  Frames(1);
  EXPECT_EQ(Destructible::GetNearest({0, 0, 0}, 10.0f), second);
  // The second stump is alive and in range here, so the null result comes from the missing
  // attacker alone.
  EXPECT_EQ(Destructible::GetNearestAutoAttack(nullptr, {0, 0, 0}, 10.0f), nullptr) << "no attacker, no target";
}

TEST_F(DestructibleTest, ConstructionsAndLostFootingDieThroughIt) {
  LoadFarm();
  ConstructionData& tower = Construct("tower", 0.0f, "Tower");
  Construction* built = Construction::Create(&tower, {4.0f, 0.0f, 4.0f});
  ASSERT_NE(built, nullptr);
  ASSERT_NE(built->GetDestructible(), nullptr);
  built->GetDestructible()->loots = {&wood};
  Frames(1);
  EXPECT_FALSE(built->IsDead());
  // Construction and Selectable must lead to the same component, so that damage dealt through
  // either one kills the same tower.
  EXPECT_EQ(built->GetSelectable()->GetDestructible(), built->GetDestructible());

  // The floor goes: the footing check of a built tower kills it, with its loot.
  rt.scene().FindObject("Floor")->SetActive(false);
  engine::Ref<Construction> ref(built);
  // The uid is copied while the tower exists. Afterwards only the copy can be used to look for its
  // record.
  const std::string uid = built->GetUID();
  Frames(40);
  EXPECT_FALSE(ref);
  EXPECT_EQ(ItemsOf(wood), 1);
  EXPECT_EQ(save->GetConstructed(uid), nullptr) << "its record went with it";
}

// Fruit falls however the plant dies, while the loot depends on the way it was killed. Fruit and
// loot are different items here, so the two counts tell them apart. A grow time of 0 without need
// of water has both plants bearing after two frames.
TEST_F(DestructibleTest, APlantDiesWithItsLootAndItsFruitButEatenLeavesOnlyTheFruit) {
  templates.Add("Shrub", {{"name", "Shrub"},
                          {"components",
                           {{{"component", "Selectable"}},
                            {{"component", "UniqueID"}},
                            {{"component", "Destructible"}, {"hp", 5}},
                            {{"component", "Plant"}, {"fruit_grow_time", 0}, {"fruit_require_water", false}},
                            {{"component", "Buildable"}},
                            {{"component", "BoxCollider"}, {"is_trigger", true}, {"size", {0.5, 0.5, 0.5}}}}}});
  content.Plants({"shrub"});
  // The library hands out its plant data as const, so the prefab is set through a cast, and before
  // any shrub is created from it.
  const_cast<PlantData&>(*PlantData::Get("shrub")).plant_prefab = Template("Shrub");
  LoadFarm();
  Plant* cut = Plant::Create(PlantData::Get("shrub"), {3.0f, 0.0f, 0.0f}, 0);
  Plant* eaten = Plant::Create(PlantData::Get("shrub"), {-3.0f, 0.0f, 0.0f}, 0);
  ASSERT_TRUE(cut && eaten);
  for (Plant* p : {cut, eaten}) {
    p->fruit = &stone;
    p->GetDestructible()->loots = {&wood};
  }
  Frames(2);
  ASSERT_TRUE(cut->HasFruit() && eaten->HasFruit());
  const std::string uid = cut->GetUID();

  cut->Kill();
  EXPECT_TRUE(cut->IsDead());
  EXPECT_EQ(ItemsOf(wood), 1);
  EXPECT_EQ(ItemsOf(stone), 1) << "the fruit it bore";
  EXPECT_EQ(save->GetSowedPlant(uid), nullptr);

  eaten->KillNoLoot();
  EXPECT_TRUE(eaten->IsDead());
  EXPECT_EQ(ItemsOf(wood), 1) << "no loot from the eaten one";
  EXPECT_EQ(ItemsOf(stone), 2) << "but its fruit falls";
  // Both plants are dead already but leave the list of plants only when a frame passes.
  Frames(1);
  EXPECT_TRUE(Plant::GetAll().empty());
}

}  // namespace
}  // namespace tw
