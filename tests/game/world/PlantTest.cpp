// Plants and soil tiles on a headless farm: growth over game days and hours, water on the plant
// and on its tile, fruit and harvest, death, and what the save keeps across loads.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/core/SowedPlantData.h"
#include "game/inventory/InventoryData.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterInventory.h"
#include "game/world/Plant.h"
#include "game/world/Selectable.h"
#include "game/world/Soil.h"
#include "tests/game/world/WorldObjectFixture.h"

namespace tw {
namespace {

using nlohmann::json;
using test::WorldObjectFixture;

struct PlantTest : WorldObjectFixture {
  ItemData& berry = DroppableItem("berry");
  // Members are initialised in the order they are declared, so calling AddTemplates from here
  // registers the templates and plant ids before the members below look them up. Moved under them,
  // it would run too late.
  bool templates_added = AddTemplates();
  ConstructionData& tile = Construct("tile", 0.0f, "Tile");
  // Main is not among the growth stages of crop, so an object named "Main" tells the tests that
  // the main template was used, and "Ripe" that a stage was.
  PlantData& crop = Plant("crop", {"Sprout", "Ripe"}, "Main");
  PlantData& hours = Plant("hours", {"HourSprout", "Main"}, "Main");
  PlantData& once = Plant("once", {"Sprout", "Once"}, "Once");
  PlantData& bush = Plant("bush", {"Sprout", "Bush"}, "Bush");
  // Its second stage is set by the test that needs it.
  PlantData& stuck = Plant("stuck", {"Sprout"}, "Main");

  ItemData& stone = content.Item("stone", DurabilityType::None, 0.0f, 1);
  // The player who harvests, with room for one stack.
  PlayerCharacter* harvester = nullptr;

  PlantTest() {
    LoadFarm();
    {
      engine::Runtime::CreationBatch batch(rt);
      engine::Object& body = rt.CreateObject("Harvester");
      harvester = &body.AddComponent<PlayerCharacter>();
      body.AddComponent<PlayerCharacterInventory>().inventory_size = 1;
    }
    Frames(1);
  }
  // Berries in the harvester's inventory.
  int Gained() const { return harvester->Inventory()->CountItem(&berry); }
  // Fills the harvester's only slot with a stone, or empties it.
  void InventoryFull(bool full) {
    // Slot 0 is the whole inventory, because the harvester's inventory_size is 1; a stone in it
    // leaves no slot for a berry.
    InventoryData& inventory = *harvester->GetInventoryData();
    if (full)
      inventory.AddItemAt(stone.id, 0, 1, 0.0f, "STONESTONE1");
    else
      inventory.RemoveItemAt(0, 1);
  }

  bool AddTemplates() {
    // Ids in the templates, such as "crop" or "berry", are turned into content records here. Items
    // are asked first, so an id shared by an item and a plant would give the item; an id that
    // neither knows gives null.
    templates.find_asset = [](const std::string& name) -> engine::Asset* {
      if (const ItemData* item = ItemData::Get(name)) return const_cast<ItemData*>(item);
      return const_cast<PlantData*>(PlantData::Get(name));
    };
    templates.Add("Tile", {{"name", "Tile"},
                           {"layer", 10},
                           {"components",
                            {{{"component", "Selectable"}},
                             {{"component", "UniqueID"}},
                             {{"component", "Soil"}, {"mesh", "Model"}, {"watered_mat", "color:#202020"}},
                             {{"component", "Construction"}},
                             {{"component", "Buildable"}},
                             {{"component", "BoxCollider"}, {"size", {1.0, 0.1, 1.0}}, {"center", {0.0, 0.05, 0.0}}}}},
                           {"children",
                            {{{"name", "Model"},
                              {"components", {{{"component", "MeshRenderer"}, {"mesh", "cube"}, {"materials", {"color:#6B4429"}}}}}}}}});
    // Sprout and Ripe leave the water requirements unset, and the tests find both waiting for
    // water; HourSprout, Once and Bush switch theirs off.
    AddPlantTemplate("Sprout", {{"data", "crop"}, {"growth_stage", 0}, {"grow_time", 1}});
    AddPlantTemplate("Ripe", {{"data", "crop"}, {"growth_stage", 1}, {"fruit", "berry"}, {"fruit_grow_time", 1}});
    // Names no fruit, and serves as the main template of hours and stuck too. Its stage of 1 is
    // what a plant gets when the caller chooses no stage.
    AddPlantTemplate("Main", {{"data", "crop"}, {"growth_stage", 1}});
    AddPlantTemplate("HourSprout", {{"data", "hours"}, {"time_type", "GameHours"}, {"grow_time", 6},
                                    {"grow_require_water", false}});
    // With a fruit time of 0 and no need for water, Once and Bush bear within the few frames a
    // test runs, without a day passing.
    AddPlantTemplate("Once", {{"data", "once"}, {"growth_stage", 1}, {"fruit", "berry"}, {"fruit_grow_time", 0},
                              {"fruit_require_water", false}, {"death_on_harvest", true}});
    AddPlantTemplate("Bush", {{"data", "bush"}, {"growth_stage", 1}, {"fruit", "berry"}, {"fruit_grow_time", 0},
                              {"fruit_require_water", false}, {"regrow_on_death", true}});
    // A rock: no plant, so nothing can grow into it.
    templates.Add("Rock", {{"name", "Rock"}, {"components", {{{"component", "Selectable"}}, {{"component", "UniqueID"}}}}});
    // Plant dereferences what PlantData::Get returns, so each id passed to it by the members above
    // has to be in this list.
    content.Plants({"crop", "hours", "once", "bush", "stuck"});
    return true;
  }

  // Takes plant by value because it adds the component name and the fruit model to it. The Fruit
  // child is made for every template, but fruit_model points to it only where a fruit is named.
  void AddPlantTemplate(const std::string& name, json plant) {
    plant["component"] = "Plant";
    if (plant.contains("fruit")) plant["fruit_model"] = "Fruit";
    templates.Add(name, {{"name", name},
                         {"components",
                          {{{"component", "Selectable"}},
                           {{"component", "UniqueID"}},
                           plant,
                           {{"component", "Buildable"}},
                           {{"component", "BoxCollider"}, {"is_trigger", true}, {"size", {0.5, 0.5, 0.5}}}}},
                         {"children", {{{"name", "Fruit"}}}}});
  }
  // Stages are appended, so a template's position in the list is the growth_stage it stands for,
  // and a second call for the same id would add them again. Inside the fixture and its tests this
  // method's name hides the class, which is why they write tw::Plant.
  PlantData& Plant(const std::string& id, const std::vector<std::string>& stages, const std::string& main) {
    auto& data = const_cast<PlantData&>(*PlantData::Get(id));
    for (const std::string& stage : stages) data.growth_stage_prefabs.push_back(Template(stage));
    data.plant_prefab = Template(main);
    return data;
  }

  // Jumps straight to the day; the frame then lets the plants act on it. A plant that grows in
  // that frame is replaced by another object, so look it up by uid afterwards instead of keeping
  // the old pointer.
  void Day(int day) {
    save->day = day;
    Frames(1);
  }
  // Reads the save's record, not the object in the scene. No record gives -1, which cannot be
  // mistaken for stage 0.
  int Stage(const std::string& uid) const {
    const SowedPlantData* record = save->GetSowedPlant(uid);
    return record ? record->growth_stage : -1;
  }
  // A finished plant, started (its first frame run).
  tw::Plant* Sow(const PlantData& data, glm::vec3 pos, int stage = 0) {
    tw::Plant* plant = tw::Plant::Create(&data, pos, stage);
    // The frame runs the whole scene and not just the new plant, so plants sown earlier may grow
    // during this call.
    Frames(1);
    return plant;
  }
};

TEST_F(PlantTest, WateringStartsTheGrowthPeriodAndADryPlantWaits) {
  struct Case {
    const char* name;
    std::optional<int> water_day;
    // The period counts from the watering: sown on day 3 but watered on day 4, the plant grows on
    // 4 + 1 = 5. Counted from the sowing it would already be due on day 4.
    std::optional<int> grows_on;
  } cases[] = {{"watered when sown", 3, 4}, {"watered the next day", 4, 5}, {"never watered", {}, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    save->day = 3;
    // The case's index spaces the plants 3 apart, at x = 0, 3 and 6, since the earlier ones remain
    // in the scene.
    tw::Plant* sown = Sow(crop, {static_cast<float>(&c - cases) * 3.0f, 0.0f, 5.0f});
    ASSERT_NE(sown, nullptr);
    const std::string uid = sown->GetUID();
    std::optional<int> grew;
    for (int day = 3; day <= 8 && !grew; ++day) {
      save->day = day;
      // An empty water_day equals no day, so the dry plant is never watered. It then runs through
      // to day 8 with grew still empty, which matches its empty grows_on.
      if (c.water_day == day) tw::Plant::GetByUID(uid)->Water();
      Frames(1);
      if (Stage(uid) == 1) grew = day;
    }
    EXPECT_EQ(grew, c.grows_on);
  }
}

TEST_F(PlantTest, AStageGrowsUnderTheSameUidFromTheNextTemplate) {
  save->day = 1;
  tw::Plant* sown = Sow(crop, {1.0f, 0.0f, 1.0f});
  const std::string uid = sown->GetUID();
  sown->Water();
  Day(2);
  tw::Plant* grown = tw::Plant::GetByUID(uid);
  ASSERT_NE(grown, nullptr);
  // sown is the address of the object that growth replaced; from here on it is compared but must
  // not be followed.
  EXPECT_NE(grown, sown);
  EXPECT_EQ(grown->object().name, "Ripe");
  EXPECT_EQ(grown->growth_stage, 1);
  EXPECT_TRUE(grown->IsFullyGrown());
  EXPECT_FALSE(grown->HasWater()) << "growing uses the water up";
  // The new stage starts its own period on the day it appeared, 2, instead of keeping the watering
  // day, 1.
  EXPECT_EQ(grown->GetGrowTime(), 2);
  EXPECT_EQ(tw::Plant::GetAll().size(), 1u);
  EXPECT_EQ(save->sowed_plants.size(), 1u);
}

// The next stage is made before this one goes: a stage that cannot be made leaves the plant,
// its record and its water as they were.
TEST_F(PlantTest, AStageThatCannotBeMadeLeavesThePlantAsItWas) {
  const std::pair<const char*, engine::TemplateRef> stages[] = {{"a template that is no plant", Template("Rock")},
                                                                 {"no template", engine::TemplateRef{}}};
  for (const auto& [name, stage] : stages) {
    SCOPED_TRACE(name);
    // Drops the stage pushed by the round before, so the one under test is always at index 1,
    // right after Sprout.
    stuck.growth_stage_prefabs.resize(1);
    stuck.growth_stage_prefabs.push_back(stage);
    save->day = 1;
    tw::Plant* sown = Sow(stuck, {5.0f, 0.0f, 5.0f});
    ASSERT_NE(sown, nullptr);
    const std::string uid = sown->GetUID();
    sown->Water();
    Day(2);
    // The growth is still due, so further frames show that the plant also survives later updates
    // and not just the first one.
    Frames(2);
    EXPECT_EQ(tw::Plant::GetByUID(uid), sown) << "still standing";
    EXPECT_FALSE(sown->IsDead());
    EXPECT_EQ(Stage(uid), 0);
    EXPECT_TRUE(sown->HasWater()) << "nothing used the water up";
    EXPECT_EQ(tw::Plant::GetAllOf(&stuck).size(), 1u);
    sown->GrowPlant(0);  // a stage that can be made still is, when asked (cutting back)
    Frames(1);
    tw::Plant* again = tw::Plant::GetByUID(uid);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, sown);
    // Cleared away so that the next round again counts a single plant of this kind.
    again->Kill();
    Frames(1);
  }
}

TEST_F(PlantTest, TheCatalogueMakesAPlantFromItsMainTemplate) {
  engine::Object* made = Craftable::Create(&crop, {2.0f, 0.0f, -2.0f});
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name, "Main");
  const tw::Plant* plant = made->GetComponent<tw::Plant>();
  EXPECT_EQ(plant->growth_stage, 1) << "the main template's own stage";
  EXPECT_TRUE(plant->IsBuilt());
  // Creating the plant also wrote its sowed record, with the stage taken from the template because
  // the caller gave none.
  EXPECT_EQ(Stage(plant->GetUID()), 1);
}

TEST_F(PlantTest, HourTimersGrowOnlyAfterTheFullTime) {
  // Hours are counted from the start of day 1, so this is (2 - 1) * 24 + 6.4 = 30.4.
  save->day = 2;
  save->day_time = 6.4f;  // 30.4 hours, stored as 30
  // Created without Sow, whose frame would move the clock before the stored hour is read.
  tw::Plant* plant = tw::Plant::Create(&hours, {2.0f, 0.0f, 2.0f}, 0);
  const std::string uid = plant->GetUID();
  EXPECT_EQ(plant->GetGrowTime(), 30);
  // The clock runs on during frames, so the bound is read directly.
  save->day_time = 12.0f;  // exactly 36
  // The stored 30 plus a grow_time of 6 makes 36, and the bound is strict: 36 is not finished,
  // 36.1 is.
  EXPECT_FALSE(plant->GrowTimeFinished());
  save->day_time = 12.1f;
  EXPECT_TRUE(plant->GrowTimeFinished());
  Frames(1);
  EXPECT_EQ(Stage(uid), 1) << "grows without water when it needs none";
}

TEST_F(PlantTest, AWateredTileWatersItsPlantsUntilOneOfThemGrows) {
  Construction* bed = Construction::Create(&tile, {0.0f, 0.0f, 0.0f});
  Soil* soil = bed->GetComponent<Soil>();
  ASSERT_NE(soil, nullptr);
  save->day = 3;
  // The tile's box is 1.0 wide and centred on 0, so plants at x = 0.3 and x = -0.3 both stand on
  // it.
  const std::string first = Sow(crop, {0.3f, 0.0f, 0.0f})->GetUID();
  soil->Water();
  Frames(1);
  EXPECT_EQ(soil->mesh->GetMaterial(), soil->watered_mat.get()) << "a watered tile looks darker";
  tw::Plant* plant = tw::Plant::GetByUID(first);
  EXPECT_EQ(plant->soil.Get(), soil);
  // The plant's own value stays 0 although HasWater is true: the two sources are kept apart in the
  // save, and HasWater accepts either.
  EXPECT_EQ(save->GetCustomValue(plant->GetWateredUID()), 0);
  EXPECT_TRUE(plant->HasWater()) << "through its tile";
  save->day = 4;
  // The frame inside Sow is the first one of day 4, and in it the first plant grows: its timer
  // says 3 and its grow_time is 1. That growth takes the tile's water, so the plant sown here is
  // left dry.
  const std::string second = Sow(crop, {-0.3f, 0.0f, 0.0f})->GetUID();
  EXPECT_EQ(Stage(first), 1) << "grew on day 4: watering a watered plant kept its day-3 timer";
  EXPECT_FALSE(soil->IsWatered()) << "the growth dried the tile";
  EXPECT_FALSE(tw::Plant::GetByUID(second)->HasWater());
  // Two more days pass for the second plant, more than its period of 1. It stays at stage 0
  // because one watering of the tile paid for one growth only.
  Day(6);
  EXPECT_EQ(Stage(second), 0);
  EXPECT_EQ(soil->mesh->GetMaterial(), soil->original_mat.get());
}

TEST_F(PlantTest, HarvestGivesTheFruitOnlyWhenItFits) {
  save->day = 1;
  const std::string uid = Sow(crop, {1.0f, 0.0f, 1.0f}, 1)->GetUID();
  tw::Plant* plant = tw::Plant::GetByUID(uid);
  EXPECT_EQ(plant->object().name, "Ripe");
  Day(2);
  EXPECT_FALSE(plant->HasFruit()) << "fruit needs water";
  // A day without water brought no fruit. Watered on day 2, the plant bears on day 3, and bearing
  // uses the water up just as growing does.
  plant->Water();
  Day(3);
  ASSERT_TRUE(plant->HasFruit());
  EXPECT_EQ(save->GetCustomValue(plant->GetFruitUID()), 1);
  EXPECT_FALSE(plant->HasWater());
  // The model is switched in the plant's update, so its visibility is checked a frame after the
  // fruit's state has changed.
  Frames(1);
  ASSERT_NE(plant->fruit_model.Get(), nullptr);
  EXPECT_TRUE(plant->fruit_model->IsActiveSelf());

  plant->Harvest(nullptr);
  EXPECT_TRUE(plant->HasFruit()) << "nobody to take it";
  InventoryFull(true);
  plant->Harvest(harvester);
  EXPECT_EQ(Gained(), 0);
  EXPECT_TRUE(plant->HasFruit()) << "a full inventory leaves the fruit on";

  InventoryFull(false);
  // The day is set without running a frame, so what follows comes from Harvest alone: the berry,
  // the cleared value and the timer at 5 are there at once, and only the model waits for the next
  // frame.
  save->day = 5;
  plant->Harvest(harvester);
  EXPECT_EQ(Gained(), 1);
  EXPECT_FALSE(plant->HasFruit());
  EXPECT_EQ(save->GetCustomValue(plant->GetFruitUID()), 0);
  EXPECT_EQ(plant->GetGrowTime(), 5) << "the next fruit counts from the harvest";
  Frames(1);
  EXPECT_FALSE(plant->fruit_model->IsActiveSelf());
  EXPECT_NE(save->GetSowedPlant(uid), nullptr) << "it stays";
}

TEST_F(PlantTest, DeathDropsTheFruitAndMayResow) {
  const std::string picked = Sow(once, {4.0f, 0.0f, 0.0f}, 1)->GetUID();
  Frames(1);
  // death_on_harvest makes this the plant's last harvest. The frame after it carries out the
  // removal, so object and record are checked only then.
  tw::Plant::GetByUID(picked)->Harvest(harvester);
  Frames(1);
  EXPECT_EQ(Gained(), 1);
  EXPECT_EQ(tw::Plant::GetByUID(picked), nullptr) << "harvesting killed it";
  EXPECT_EQ(save->GetSowedPlant(picked), nullptr);
  EXPECT_TRUE(Item::GetAll().empty()) << "its fruit was taken, not dropped";

  tw::Plant* old = Sow(bush, {-4.0f, 0.0f, 0.0f}, 1);
  const std::string old_uid = old->GetUID();
  Frames(1);
  ASSERT_TRUE(old->HasFruit());
  // Killed instead of harvested, the bush has nobody to give its berry to, so it lands in the
  // world as an Item. regrow_on_death then sows the same kind on the same spot, at stage 0 and
  // with a uid and record of its own.
  old->Kill();
  Frames(1);
  ASSERT_EQ(Item::GetAll().size(), 1u);
  EXPECT_EQ(Item::GetAll()[0]->data, &berry);
  EXPECT_EQ(save->GetSowedPlant(old_uid), nullptr);
  ASSERT_EQ(tw::Plant::GetAllOf(&bush).size(), 1u);
  const tw::Plant* resown = tw::Plant::GetAllOf(&bush)[0];
  EXPECT_NE(resown->GetUID(), old_uid);
  EXPECT_EQ(resown->growth_stage, 0);
  EXPECT_NEAR(glm::distance(resown->GetPosition(), glm::vec3(-4.0f, 0.0f, 0.0f)), 0.0f, 1e-4f);
  EXPECT_EQ(Stage(resown->GetUID()), 0);
}

// What a plant or a tile keeps under its uid stays while the scene only unloads and goes with
// the object when it is removed.
TEST_F(PlantTest, ADeadPlantOrARemovedTileLeavesNoValuesInTheSave) {
  // Harvested to death.
  tw::Plant* picked = Sow(once, {-6.0f, 0.0f, 6.0f}, 1);
  Frames(1);
  // The keys are copied while the plant exists, because its getters cannot be called once the
  // harvest has killed it.
  const std::string fruit = picked->GetFruitUID(), grow_time = picked->GetGrowTimeUID();
  ASSERT_TRUE(save->HasCustomValue(fruit));
  picked->Harvest(harvester);
  Frames(1);
  EXPECT_EQ(tw::Plant::GetAllOf(&once).size(), 0u);
  EXPECT_FALSE(save->HasCustomValue(fruit));
  EXPECT_FALSE(save->HasCustomValue(grow_time));

  Construction* bed = Construction::Create(&tile, {6.0f, 0.0f, 6.0f});
  const std::string tile_water = bed->GetComponent<Soil>()->GetWateredUID();
  save->day = 1;
  tw::Plant* ripe = Sow(crop, {6.0f, 0.0f, 6.0f}, 1);
  const std::string uid = ripe->GetUID();
  ripe->Water();
  Day(2);
  ASSERT_TRUE(ripe->HasFruit());
  const std::string keys[] = {ripe->GetGrowTimeUID(), ripe->GetWateredUID(), ripe->GetFruitUID()};
  // Gives the tile a value of its own to carry through the load, apart from the three that belong
  // to the plant.
  bed->GetComponent<Soil>()->Water();
  // Loading replaces the objects, so ripe and bed are stale after this line; plant and tile are
  // fetched again through the uid and GetAll.
  LoadFarm();
  for (const std::string& key : keys) EXPECT_TRUE(save->HasCustomValue(key)) << key;
  EXPECT_TRUE(save->HasCustomValue(tile_water));

  tw::Plant::GetByUID(uid)->Kill();
  Frames(1);
  // Killing the plant clears its own three keys and no others: the tile's water goes only when the
  // tile itself is killed.
  for (const std::string& key : keys) EXPECT_FALSE(save->HasCustomValue(key)) << key;
  EXPECT_TRUE(save->HasCustomValue(tile_water)) << "the tile is still there";
  ASSERT_EQ(Construction::GetAll().size(), 1u);
  Construction::GetAll()[0]->Kill();
  Frames(1);
  EXPECT_FALSE(save->HasCustomValue(tile_water));
}

TEST_F(PlantTest, SownPlantsAndTilesComeBackWithTheirWaterFruitAndStage) {
  Construction* bed = Construction::Create(&tile, {2.0f, 0.0f, 2.0f});
  save->day = 1;
  const std::string sprout = Sow(crop, {2.0f, 0.0f, 2.0f})->GetUID();
  // The sprout shares its position with the tile and the ripe plant stands on bare ground, so only
  // the sprout should find a soil again after the load.
  tw::Plant::GetByUID(sprout)->Water();
  const std::string ripe = Sow(crop, {-2.0f, 0.0f, -2.0f}, 1)->GetUID();
  const std::string tile_uid = bed->GetUID();

  LoadFarm();
  tw::Plant* back = tw::Plant::GetByUID(sprout);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->was_spawned);
  EXPECT_EQ(back->object().name, "Sprout");
  ASSERT_NE(back->soil.Get(), nullptr);
  EXPECT_EQ(back->soil->GetComponent<Construction>()->GetUID(), tile_uid);
  // Only the plant was watered, so this also shows that Water on a plant reaches the tile under
  // it.
  EXPECT_TRUE(back->soil->IsWatered());
  EXPECT_TRUE(back->HasWater());
  EXPECT_EQ(back->GetGrowTime(), 1) << "loading does not restart the period";
  EXPECT_EQ(tw::Plant::GetByUID(ripe)->object().name, "Ripe");

  tw::Plant::GetByUID(ripe)->Water();
  // The sprout still has its water from day 1, so this one day both grows it and brings the fruit
  // of the other plant.
  Day(2);
  LoadFarm();
  EXPECT_EQ(Stage(sprout), 1);
  EXPECT_EQ(tw::Plant::GetByUID(sprout)->object().name, "Ripe");
  EXPECT_TRUE(tw::Plant::GetByUID(ripe)->HasFruit());
  EXPECT_EQ(tw::Plant::GetAll().size(), 2u);
}

TEST_F(PlantTest, ARecordBeyondTheStagesSpawnsTheMainTemplate) {
  // Stage 5 lies beyond the two stages of crop, so there is no stage template to pick and the main
  // one stands in.
  const SowedPlantData* record = save->AddPlant("crop", kScene, glm::vec3(1.0f, 0.0f, 0.0f),
                                                glm::quat(1.0f, 0.0f, 0.0f, 0.0f), 5);
  const std::string uid = record->uid;
  save->AddPlant("crop", "Forest", glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), 0);
  save->AddPlant("gone", kScene, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), 0);
  LoadFarm();
  ASSERT_EQ(tw::Plant::GetAll().size(), 1u) << "other scenes and unknown kinds stay records";
  EXPECT_EQ(tw::Plant::GetAll()[0]->object().name, "Main");
  EXPECT_EQ(tw::Plant::GetAll()[0]->GetUID(), uid);
  // The record's stage wins over the 1 written in the main template, so a save is not rewritten by
  // being loaded.
  EXPECT_EQ(tw::Plant::GetAll()[0]->growth_stage, 5);
}

TEST_F(PlantTest, ADesignerPlacedPlantThatGrowsBecomesASowedOne) {
  designer_objects = [this] {
    Placed("Sprout", {3.0f, 0.0f, -3.0f}, "scene_crop", [](engine::Object&) {});
  };
  save->day = 1;
  LoadFarm();
  tw::Plant* placed = tw::Plant::GetByUID("scene_crop");
  ASSERT_NE(placed, nullptr);
  // A plant placed with the scene has no sowed record; its uid belongs to the scene. Growth
  // therefore cannot just raise a stage in the save: it marks the scene's uid as removed and adds
  // a record under a new one.
  EXPECT_EQ(placed->SaveData(), nullptr);
  placed->Water();
  Day(2);
  EXPECT_TRUE(save->IsObjectRemoved("scene_crop"));
  ASSERT_EQ(save->sowed_plants.size(), 1u);
  // The reference points into the save and is read again after the load below, so loading has to
  // leave this entry in place.
  const SowedPlantData& record = save->sowed_plants.begin()->second;
  EXPECT_EQ(record.growth_stage, 1);
  for (const char* suffix : {tw::Plant::kGrowTimeSuffix, tw::Plant::kWaterSuffix, tw::Plant::kFruitSuffix})
    EXPECT_FALSE(save->HasCustomValue(std::string("scene_crop") + suffix)) << suffix << ": nothing stands for that uid";

  LoadFarm();
  EXPECT_EQ(tw::Plant::GetByUID("scene_crop"), nullptr) << "the scene's copy removed itself";
  ASSERT_EQ(tw::Plant::GetAll().size(), 1u);
  EXPECT_EQ(tw::Plant::GetAll()[0]->GetUID(), record.uid);
  EXPECT_EQ(tw::Plant::GetAll()[0]->object().name, "Ripe");
}

TEST_F(PlantTest, GhostsDoNotGrowAndTheQueriesSkipThem) {
  tw::Plant* ghost = tw::Plant::CreateBuildMode(&crop, {0.0f, 0.0f, 0.0f}, 0);
  // Between StartBuild and FinishBuild the plant is only a preview: the queries pass over it and
  // the save has no record of it.
  ghost->GetBuildable()->StartBuild(nullptr);
  Frames(1);
  EXPECT_EQ(tw::Plant::GetNearest(glm::vec3(0.0f), 5.0f), nullptr);
  EXPECT_EQ(tw::Plant::CountInRange(&crop, glm::vec3(0.0f), 5.0f), 0);
  EXPECT_TRUE(save->sowed_plants.empty());
  Day(10);
  EXPECT_EQ(ghost->growth_stage, 0);
  // Finishing the build is what makes it count: the same object is now found by GetNearest and
  // gets its record, without being created anew.
  ghost->GetBuildable()->FinishBuild();
  EXPECT_EQ(tw::Plant::GetNearest(glm::vec3(0.0f), 5.0f), ghost);
  EXPECT_EQ(Stage(ghost->GetUID()), 0);
  // A stage of -1 asks for the main template, where 0 would pick the first growth stage.
  EXPECT_EQ(tw::Plant::CreateBuildMode(&crop, glm::vec3(0.0f), -1)->growth_stage, 1) << "the main template's own stage";
}

}  // namespace
}  // namespace tw
