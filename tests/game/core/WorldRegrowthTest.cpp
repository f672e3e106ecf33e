// Regrowth of resources on a headless farm: what schedules a record and what does not, where
// the new one may grow, and how records run down in every scene but grow back only in theirs.
#include "game/core/WorldRegrowth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/assets/Instantiate.h"
#include "engine/core/Transform.h"
#include "game/content/CraftData.h"
#include "game/content/GameData.h"
#include "game/world/Plant.h"
#include "tests/game/world/WorldObjectFixture.h"

namespace tw {
namespace {

using test::WorldObjectFixture;

// The order of the members matters: the items come first, then the plant content, then the lookup
// of "bush", which needs that content to be registered. The constructor body can then give the
// bush its prefab, load the craft data and open the farm.
struct WorldRegrowthTest : WorldObjectFixture {
  ItemData& wood = DroppableItem("wood");
  ItemData& stone = DroppableItem("stone");
  // The value itself carries nothing; the member exists so that AddBushContent runs at this point
  // of the initialisation, before the next line looks the bush up.
  bool plants_made = AddBushContent();
  PlantData& bush = const_cast<PlantData&>(*PlantData::Get("bush"));
  WorldRegrowthTest() {
    bush.plant_prefab = Template("Bush");
    CraftData::Load();
    LoadFarm();
  }

  bool AddBushContent() {
    // Turns the asset names in templates, such as "bush" in the Plant component below, into
    // content. Items are tried first, so an item would win over a plant of the same name; a name
    // that is neither gives null.
    templates.find_asset = [](const std::string& name) -> engine::Asset* {
      if (const ItemData* item = ItemData::Get(name)) return const_cast<ItemData*>(item);
      return const_cast<PlantData*>(PlantData::Get(name));
    };
    templates.Add("Bush", {{"name", "Bush"},
                           {"components",
                            {{{"component", "Selectable"}},
                             {{"component", "UniqueID"}},
                             {{"component", "Plant"}, {"data", "bush"}},
                             {{"component", "Buildable"}},
                             {{"component", "BoxCollider"}, {"is_trigger", true}, {"size", {0.5, 0.5, 0.5}}}}}});
    content.Plants({"bush"});
    return true;
  }

  // A designer-placed pile that regrows after 48 hours for sure, within 4 units while fewer than
  // 5 others stand there; `tweak` changes the settings before the pile is created.
  Item& Resource(const ItemData& data, glm::vec3 pos, const std::string& uid,
                 const std::function<void(WorldRegrowth&)>& tweak = {}) {
    engine::Object& o = Placed("Drop", pos, uid, [&](engine::Object& obj) {
      Item* item = obj.GetComponent<Item>();
      item->data = &data;
      WorldRegrowth& regrowth = Regrows(obj);
      if (tweak) tweak(regrowth);
    });
    return *o.GetComponent<Item>();
  }
  // Piles and bushes share these settings, and tests compare against them directly: the 48 hours,
  // the range of 4 and the limit of 5. Changing one here means changing those expectations.
  static WorldRegrowth& Regrows(engine::Object& o) {
    auto& regrowth = o.AddComponent<WorldRegrowth>();
    regrowth.duration = 48.0f;
    regrowth.probability = 1.0f;
    regrowth.range = 4.0f;
    regrowth.max = 5;
    return regrowth;
  }
  // No item lying about, none waiting to grow back.
  void ClearItems() {
    // Loops over a copy, since destroying an item can change the list behind GetAll.
    for (Item* left : std::vector<Item*>(Item::GetAll())) left->DestroyItem();
    Frames(1);
    // Cleared after the destruction, because destroying a pile is itself what schedules a
    // regrowth.
    save->world_regrowth.clear();
    save->removed_objects.clear();
  }
  // Game hours on the clock's timers, in one go.
  void Hours(float hours) { TheGame::Get()->UpdateDurability(hours * 3600.0f / TheGame::Settings().game_time_mult); }
};

TEST_F(WorldRegrowthTest, ATakenResourceIsRecordedToGrowBackOnTheGroundNearby) {
  Item& pile = Resource(wood, {3, 0, 1}, "WOODPILE0001", [](WorldRegrowth& r) { r.random_rotation = true; });
  // Tilted before the pile is destroyed, since the record takes its rotation from the pile as it
  // stands at that moment.
  pile.transform().SetEulerAngles({10, 0, 20});
  Frames(1);
  pile.DestroyItem();
  const WorldRegrowthData* record = save->GetWorldRegrowth("WOODPILE0001");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->data_id, "wood");
  EXPECT_EQ(record->uid, "WOODPILE0001");
  EXPECT_EQ(record->scene, kScene);
  EXPECT_FLOAT_EQ(record->time, 48.0f);
  EXPECT_FLOAT_EQ(record->probability, 1.0f);
  EXPECT_FLOAT_EQ(record->scale, 1.0f);
  const glm::vec3 pos = record->pos;
  // Height is flattened out on both sides, so this compares the ground distance with the range of
  // 4.
  EXPECT_LT(glm::distance(glm::vec3(pos.x, 0, pos.z), glm::vec3(3, 0, 1)), 4.0f);
  EXPECT_NEAR(pos.y, 0.0f, 1e-4f) << "on the floor's top";
  // Its own tilt about x, a new turn about the vertical, no z tilt.
  const glm::vec3 euler = engine::Transform::ToEuler(record->rot);
  EXPECT_NEAR(euler.x, 10.0f, 0.01f);
  // An angle of almost zero may come out just below 360. Shifting it by 0.005 first makes both
  // forms small: 359.998 becomes 360.003 and wraps to 0.003, while 0 becomes 0.005.
  EXPECT_NEAR(std::fmod(euler.z + 0.005f, 360.0f), 0.0f, 0.01f);
}

TEST_F(WorldRegrowthTest, NothingIsScheduledWhenTheRulesSayNo) {
  struct Case {
    const char* name;
    int others;  // other piles of wood around it
    std::string uid;
    bool already;  // a record already waits under its uid
    bool scheduled;
  };
  // With a limit of 5, five others block the regrowth and four still allow it, so the pile being
  // taken does not count itself.
  const Case cases[] = {
      {"five others around it", 5, "WOODPILE0001", false, false},
      {"four others around it", 4, "WOODPILE0001", false, true},
      {"no uid", 0, "", false, false},
      {"a record already waits", 0, "WOODPILE0001", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    save->world_regrowth.clear();
    // The cases reuse one uid, so neither a waiting record nor a removal from the case before may
    // carry over into the next one.
    save->removed_objects.clear();
    LoadFarm();
    // Five piles stand at x 2.5 to 3.3, that is 0.5 to 1.3 units from the pile at x 2 and well
    // within the range of 4.
    for (int i = 0; i < c.others; ++i) PlacedItem(wood, {2.5f + 0.2f * i, 0, 0}, "OTHERWOOD00" + std::to_string(i));
    // Stones around it are no wood, and so never count.
    for (int i = 0; i < 6; ++i) PlacedItem(stone, {2, 0, 1.0f + 0.2f * i}, "STONEPILE00" + std::to_string(i));
    // Differs from what the pile would schedule: stone with 7 hours left, against wood with 48.
    // The check on the time below can so tell a kept record from an overwritten one.
    if (c.already) save->AddWorldRegrowth(c.uid, WorldRegrowthData{"stone", c.uid, kScene, {}, {}, 1.0f, 7.0f, 1.0f});
    Item& pile = Resource(wood, {2, 0, 0}, c.uid);
    Frames(1);
    pile.DestroyItem();
    // When a record already waits, one is still expected, namely the old one.
    const size_t expected = (c.scheduled || c.already) ? 1u : 0u;
    EXPECT_EQ(save->world_regrowth.size(), expected);
    if (c.already) {
      EXPECT_NEAR(save->world_regrowth.begin()->second.time, 7.0f, 0.01f) << "the waiting record is kept";
    }
  }
}

// Walls stand on two sides of the pile: every regrowth spot drawn is on free floor between
// them; once a third fills the gap, no spot is free and nothing is scheduled.
TEST_F(WorldRegrowthTest, ARegrownSpotIsFreeFloorNeverInsideWhatStandsThere) {
  // ASSERT_TRUE leaves the function with a bare return, so this lambda has to return void.
  auto wall = [this](glm::vec3 pos, glm::vec3 size, const std::string& name) {
    templates.Add(name, {{"name", name}, {"components", {{{"component", "BoxCollider"}, {"size", {size.x, size.y, size.z}}}}}});
    engine::Object* o = engine::Instantiate(*Template(name).tmpl, pos, glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(o);
  };
  wall({5.5f, 1, 0}, {4, 2, 20}, "WallEast");   // x 3.5 to 7.5
  wall({-1.5f, 1, 0}, {4, 2, 20}, "WallWest");  // x -3.5 to 0.5
  // From x 2 a range of 1.5 reaches from 0.5 to 3.5, exactly the gap between the two walls. Spots
  // near either end are within range but too close to a wall, so they have to be turned down.
  auto near = [](WorldRegrowth& r) { r.range = 1.5f; };
  // The spot is drawn at random, hence the repeats.
  for (int i = 0; i < 20; ++i) {
    save->world_regrowth.clear();
    Item& pile = Resource(wood, {2, 0, 0}, "WOODPILE0001", near);
    Frames(1);
    pile.DestroyItem();
    const WorldRegrowthData* record = save->GetWorldRegrowth("WOODPILE0001");
    ASSERT_NE(record, nullptr) << "the strip between the walls has room";
    // The spot must keep the room radius away from the wall's face at x 0.5; the factor 0.99
    // allows for rounding.
    EXPECT_GT(record->pos.x, 0.5f + WorldRegrowth::kRoomRadius * 0.99f);
    EXPECT_LT(record->pos.x, 3.5f - WorldRegrowth::kRoomRadius * 0.99f);
    // The next round places the same uid again, so its removal has to be forgotten.
    save->removed_objects.clear();
  }
  save->world_regrowth.clear();
  // Three units wide around x 2, it covers 0.5 to 3.5 and closes the gap completely.
  wall({2, 1, 0}, {3, 2, 20}, "WallMiddle");
  // A uid of its own, so that a record from the loop cannot be mistaken for this pile's.
  Item& boxed = Resource(wood, {2, 0, 0}, "WOODPILE0002", near);
  Frames(1);
  boxed.DestroyItem();
  EXPECT_EQ(save->GetWorldRegrowth("WOODPILE0002"), nullptr) << "no free floor within reach";
}

TEST_F(WorldRegrowthTest, ARecordDueWhileThePlayerIsAwayGrowsBackOnTheFirstFrameBack) {
  Resource(wood, {3, 0, 1}, "WOODPILE0001").DestroyItem();
  // Copied by value, because the record is gone from the save by the time the spot is compared.
  const glm::vec3 spot = save->GetWorldRegrowth("WOODPILE0001")->pos;

  ASSERT_TRUE(rt.LoadSceneNow("Forest"));
  Frames(1);
  // Three days take 72 hours off the 48, leaving about -24: a record keeps running down below zero
  // while its scene is closed.
  for (int day = 0; day < 3; ++day) Hours(24.0f);
  const WorldRegrowthData* waiting = save->GetWorldRegrowth("WOODPILE0001");
  ASSERT_NE(waiting, nullptr) << "it waits, spent, for its own scene";
  EXPECT_LE(waiting->time, -23.9f);
  EXPECT_TRUE(Item::GetAll().empty());

  LoadFarm();
  EXPECT_FALSE(save->HasWorldRegrowth("WOODPILE0001"));
  ASSERT_EQ(Item::GetAll().size(), 1u);
  const Item& regrown = *Item::GetAll()[0];
  EXPECT_EQ(regrown.data, &wood);
  EXPECT_NE(regrown.GetUID(), "WOODPILE0001") << "a uid of its own";
  EXPECT_NEAR(glm::distance(regrown.GetPosition(), spot), 0.0f, 1e-3f);
  EXPECT_TRUE(save->GetDroppedItem(regrown.GetUID())) << "with the record of a made item";
}

// The wood's template (a variant of the pile) says how far its regrowth may move: 1.5 units.
TEST_F(WorldRegrowthTest, ASpotTakenSinceTheCutIsDrawnAgainAndWithNoRoomLeftNothingGrows) {
  templates.Add("NearWood", {{"template", "Drop"},
                             {"components", {{{"component", "WorldRegrowth"}, {"range", 1.5}, {"probability", 1}}}}});
  // Two ranges are now in play. The pile placed by the test draws its first spot within 4 units,
  // while the regrowth, made from wood's own prefab, may move at most 1.5 units from that recorded
  // spot.
  wood.item_prefab = Template("NearWood");
  auto box = [this](glm::vec3 pos, glm::vec3 size, const std::string& name) {
    templates.Add(name, {{"name", name}, {"components", {{{"component", "BoxCollider"}, {"size", {size.x, size.y, size.z}}}}}});
    engine::Object* o = engine::Instantiate(*Template(name).tmpl, pos, glm::quat(1, 0, 0, 0));
    // EXPECT instead of ASSERT, because this lambda returns the object and ASSERT works in void
    // functions.
    EXPECT_TRUE(o);
    return o;
  };
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    ClearItems();
    Resource(wood, {3, 0, 1}, "WOODPILE0001").DestroyItem();
    const glm::vec3 spot = save->GetWorldRegrowth("WOODPILE0001")->pos;
    // A crate put down on the spot since.
    engine::Object* crate = box(spot + glm::vec3(0, 0.5f, 0), {0.8f, 1, 0.8f}, "Crate" + std::to_string(i));
    Frames(1);
    // One hour more than the 48, so the record is surely due.
    Hours(49.0f);
    ASSERT_EQ(Item::GetAll().size(), 1u);
    const glm::vec3 at = Item::GetAll()[0]->GetPosition();
    const glm::vec2 off(at.x - spot.x, at.z - spot.z);
    // The crate is square, so being outside it on one axis is enough: an offset of 0.3 in x and
    // 0.9 in z passes through the z part. off.y holds the z offset.
    EXPECT_GT(std::max(std::abs(off.x), std::abs(off.y)), 0.4f + WorldRegrowth::kRoomRadius * 0.99f) << "not in the crate";
    EXPECT_LT(glm::length(off), 1.5f) << "within the template's range of the spot";
    // Removed so that the next round starts on open floor again.
    rt.Destroy(*crate);
    Frames(1);
  }
  // Walled in all round: nothing grows, and the record is spent.
  ClearItems();
  Resource(wood, {3, 0, 1}, "WOODPILE0002").DestroyItem();
  const glm::vec3 spot = save->GetWorldRegrowth("WOODPILE0002")->pos;
  // The shed reaches 2 units to each side of the spot, more than the 1.5 the regrowth may move, so
  // no draw can land outside it.
  box(spot + glm::vec3(0, 0.5f, 0), {4, 1, 4}, "Shed");
  Frames(1);
  Hours(49.0f);
  EXPECT_TRUE(Item::GetAll().empty());
  EXPECT_FALSE(save->HasWorldRegrowth("WOODPILE0002"));
}

TEST_F(WorldRegrowthTest, HoursSkippedByTheNightDoNotCountAndTheChanceIsDrawnOnce) {
  Resource(wood, {3, 0, 1}, "WOODPILE0001").DestroyItem();
  Hours(47.0f);
  // 47 of the 48 hours have run. The jump to the next day must leave the last one standing,
  // although the clock moves on.
  TheGame::Get()->GoToNextDay();
  EXPECT_NEAR(save->GetWorldRegrowth("WOODPILE0001")->time, 1.0f, 1e-3f);

  // A record with no chance, and one of a content that is gone: both leave without a trace.
  save->AddWorldRegrowth("NOCHANCE0001", WorldRegrowthData{"wood", "NOCHANCE0001", kScene, {}, {}, 1.0f, 1.0f, 0.0f});
  save->AddWorldRegrowth("GONEGONE0001", WorldRegrowthData{"oak", "GONEGONE0001", kScene, {}, {}, 1.0f, 1.0f, 1.0f});
  LoadFarm();
  // Takes each of the three records from 1 hour to just below zero in the same step, so all are
  // settled at once and one item may result.
  Hours(1.01f);
  EXPECT_TRUE(save->world_regrowth.empty());
  EXPECT_EQ(Item::GetAll().size(), 1u) << "only the wood with its full chance";
}

TEST_F(WorldRegrowthTest, APlantKilledThroughItsSelectableAndAnOnCreateResourceSchedule) {
  // Set before LoadFarm, which puts these objects into the farm as it opens.
  designer_objects = [this] {
    Placed("Bush", {-2, 0, 0}, "WILDBUSH0001", [](engine::Object& o) { Regrows(o).random_scale = true; });
    Placed("Bush", {-6, 0, 0}, "SEEDBUSH0001", [](engine::Object& o) {
      WorldRegrowth& r = Regrows(o);
      r.type = WorldRegrowthType::OnCreate;
      // Long enough to stay pending: after the 48 hours run below, this record still has 52 to go.
      r.duration = 100.0f;
    });
  };
  LoadFarm();
  EXPECT_TRUE(save->HasWorldRegrowth("SEEDBUSH0001")) << "at start";
  EXPECT_FALSE(save->HasWorldRegrowth("WILDBUSH0001"));

  // Both bushes carry the same name, so this relies on the lookup finding the wild one, which was
  // placed first. The record checked next confirms it.
  rt.scene().FindObject("Bush")->GetComponent<tw::Plant>()->Kill();
  const WorldRegrowthData* record = save->GetWorldRegrowth("WILDBUSH0001");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->data_id, "bush");
  EXPECT_GE(record->scale, WorldRegrowth::kMinScale);
  EXPECT_LE(record->scale, WorldRegrowth::kMaxScale);

  // Copied now, because the record is removed from the save when the bush grows back.
  const float scale = record->scale;
  Hours(48.0f);
  EXPECT_FALSE(save->HasWorldRegrowth("WILDBUSH0001"));
  const tw::Plant* regrown = nullptr;
  // The seed bush was never killed and still stands, so it is left out by its uid; the plant that
  // remains is the regrown one.
  for (const tw::Plant* p : tw::Plant::GetAll())
    if (p->GetUID() != "SEEDBUSH0001") regrown = p;
  ASSERT_NE(regrown, nullptr);
  EXPECT_TRUE(save->GetSowedPlant(regrown->GetUID())) << "sown, with its own record";
  EXPECT_NEAR(regrown->transform().GetLocalScale().x, scale, 1e-5f);
}

}  // namespace
}  // namespace tw
