// The player's crafting on the bundled farm: what a recipe needs (group fillers on top of the
// named ingredients, a station in range or worn, energy), the timed craft and its ring, paying
// only when the work is done, a full inventory, build mode from the preview to the built object
// (and every way it is cancelled or refused), and the item actions that place and teach.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "game/actions/ActionBuild.h"
#include "game/actions/ActionLearn.h"
#include "game/actions/ActionPlant.h"
#include "game/content/AttributeType.h"
#include "game/content/ConstructionData.h"
#include "game/content/ContentLibrary.h"
#include "game/content/CraftData.h"
#include "game/content/GroupData.h"
#include "game/content/ItemData.h"
#include "game/content/PlantData.h"
#include "game/core/PlayerCharacterData.h"
#include "game/core/TheGame.h"
#include "game/inventory/InventoryData.h"
#include "game/player/PlayerCharacterAttribute.h"
#include "game/player/PlayerCharacterCraft.h"
#include "game/player/PlayerCharacterInventory.h"
#include "game/ui/InventoryPanel.h"
#include "game/ui/ItemSlot.h"
#include "game/ui/PlayerUI.h"
#include "game/world/Buildable.h"
#include "game/world/Construction.h"
#include "game/world/CraftStation.h"
#include "game/world/Item.h"
#include "game/world/Plant.h"
#include "tests/game/player/FarmWalkFixture.h"

namespace tw {
namespace {

using engine::KeyCode;

// Each test opens the bundled farm and works with its real content records, adding items and
// moving the body as needed. Time passes only through Frames, about a fiftieth of a second each,
// so the frame counts in the tests stand for durations: 50 frames are close to one second.
struct CraftTest : test::FarmWalkFixture {
  PlayerCharacterCraft* craft = nullptr;
  PlayerCharacterInventory* inventory = nullptr;
  // Ids that TearDown takes out of the catalogue again. A test that registers a record of its own
  // must add the id here.
  std::vector<std::string> registered;  // test items put into the catalogue

  // A fatal assertion here keeps the test body from running, so the tests may use craft and
  // inventory without checking them for null.
  void SetUp() override {
    ASSERT_TRUE(OpenFarm());
    Frames(5);
    craft = player->Crafting();
    inventory = player->Inventory();
    ASSERT_NE(craft, nullptr) << "the bundled body crafts";
    ASSERT_NE(inventory, nullptr);
  }
  void TearDown() override {
    // The catalogue is static and holds plain pointers to records on a test's stack. An entry left
    // behind would outlive its record and be found by a later test.
    for (const std::string& id : registered) ItemData::item_dict.erase(id);
  }

  // A missing id marks the test as failed but does not stop it: null is still returned to the
  // caller. Group and Building below behave the same way.
  static const ItemData* ItemOf(const std::string& id) {
    const ItemData* item = ItemData::Get(id);
    EXPECT_NE(item, nullptr) << id;
    return item;
  }
  static const GroupData* Group(const std::string& name) {
    const auto* group = ContentLibrary::Get().Find<GroupData>(name);
    EXPECT_NE(group, nullptr) << name;
    return group;
  }
  static const ConstructionData* Building(const std::string& id) {
    const ConstructionData* data = ConstructionData::Get(id);
    EXPECT_NE(data, nullptr) << id;
    return data;
  }
  void Give(const std::string& id, int n) { inventory->GainItem(ItemOf(id), n); }
  int Count(const std::string& id) const { return inventory->CountItem(ItemData::Get(id)); }
  // Empties the worn slots as well as the bag, because a craft can be paid from either. 999 is
  // simply more than a test ever gives.
  void TakeAll(const std::string& id) {
    for (InventoryData* from : {inventory->GetInventoryData(), inventory->GetEquipData()})
      if (from) from->RemoveItem(id, 999);
  }
  float Energy() const { return player->Attributes()->GetAttributeValue(AttributeType::Energy); }
  void SetEnergy(float value) { player->Attributes()->SetAttribute(AttributeType::Energy, value); }
  int Crafted(const std::string& id) const { return player->Data()->GetCraftCount(id); }
  // Counts finished buildings only. A preview is in the same list but is not built yet, and a
  // construction without a record is passed over.
  int BuiltCount(const std::string& id) const {
    return static_cast<int>(std::count_if(Construction::GetAll().begin(), Construction::GetAll().end(),
                                          [&](const Construction* c) { return c->data && c->data->id == id && c->IsBuilt(); }));
  }
  // A spot of the yard, this far in front of the body.
  glm::vec3 Ahead(float distance) const { return player->GetPosition() + player->transform().Forward() * distance; }
  // Back at the door, facing the yard, still.
  void BackToTheDoor() {
    // The walk is stopped before the body is moved, so it does not carry on from the door. Facing
    // is kept apart from the transform, so it is set from the new forward direction too. Turned by
    // 180 degrees, the body looks towards lower z, where kYard lies.
    player->StopMove();
    player->transform().SetPositionAndRotation(kDoor, engine::Transform::Euler({0, 180, 0}));
    player->facing = player->transform().Forward();
    Frames(2);
  }
  // Where the bundled body starts, and free spots of the yard before it.
  static constexpr glm::vec3 kDoor{-6.2f, 0.0f, 2.3f};
  // kYard is 2.1 units straight ahead of the door. kYardEast is about 1.9 from kYard, far enough
  // that a chest on one leaves the other free.
  static constexpr glm::vec3 kYard{-6.2f, 0.0f, 0.2f};
  static constexpr glm::vec3 kYardEast{-4.4f, 0.0f, 0.9f};
  template <class F>
  bool FramesUntil(F done, int max_frames) {
    // The condition is asked before each frame, so one that already holds costs no time, and once
    // more after the last, so a change in the final frame still counts.
    for (int i = 0; i < max_frames && !done(); ++i) Frames(1);
    return done();
  }
  // The key is down for one frame and up for the next, so a second press of the same key is seen
  // as a new one.
  void Press(KeyCode key) {
    input.PressKey(key);
    Frames(1);
    input.ReleaseKey(key);
    Frames(1);
  }
  // The materials of a workbench: four planks and two stones.
  void WorkbenchMaterials() {
    Give("plank", 4);
    Give("stone", 2);
  }
  // A content record's field changed for one test and put back at its end.
  template <class T, class V>
  struct Changed {
    // Writes through const into the shared record, and the destructor puts the old value back even
    // when an assertion leaves the test early. The member order matters: old is read through r, so
    // r must be initialised before it.
    Changed(const T* record, V T::*field, V value) : r(const_cast<T*>(record)), f(field), old(r->*field) { r->*f = value; }
    ~Changed() { r->*f = old; }
    T* r;
    V T::*f;
    V old;
  };
};

// The recipe is a local record that never enters the catalogue; the craft calls take it by
// pointer.
TEST_F(CraftTest, FillersAreCountedOnTopOfTheNamedIngredientsOfTheirGroup) {
  // Two wood by name and one more of any fuel: wood, coal and planks all burn.
  ItemData recipe;
  recipe.id = "kindling";
  recipe.craft_items = {ItemOf("wood"), ItemOf("wood")};
  recipe.craft_fillers = {Group("group_fuel")};
  struct Case {
    const char* name;
    int wood, coal, plank;
    bool can;
  };
  const Case cases[] = {
      {"the two named wood are no filler too", 2, 0, 0, false},
      {"a third wood fills", 3, 0, 0, true},
      {"coal fills", 2, 1, 0, true},
      {"a plank fills", 2, 0, 1, true},
      {"fuel is no wood", 0, 3, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* id : {"wood", "coal", "plank"}) TakeAll(id);
    if (c.wood) Give("wood", c.wood);
    if (c.coal) Give("coal", c.coal);
    if (c.plank) Give("plank", c.plank);
    EXPECT_EQ(craft->CanCraft(&recipe, false), c.can);
    // The filler question alone asks for one fuel beyond the two named wood, so three pieces of
    // any fuel satisfy it. With 0 wood and 3 coal it is true while CanCraft is false, because the
    // named wood is missing; with 2 wood alone both are false.
    EXPECT_EQ(craft->HasCraftFiller(&recipe, Group("group_fuel"), 1), c.can || c.wood + c.coal + c.plank >= 3);
  }
  // Paid: the named ones first, then the filler from what is left.
  TakeAll("coal");
  Give("wood", 2);
  Give("coal", 1);
  // The order of payment shows here: were the filler taken first and from the wood, only one wood
  // would be left for the two named ones and the coal would stay in the bag.
  craft->PayCraftingCost(&recipe, false);
  EXPECT_EQ(Count("wood"), 0);
  EXPECT_EQ(Count("coal"), 0);
}

TEST_F(CraftTest, AStationCountsWithinItsRangeAndANeededOneMayBeWorn) {
  // A copy of the groups the body has by itself, taken before there is a station, to compare with
  // once the bench is out of range.
  const std::vector<const GroupData*> own = craft->craft_groups;
  Construction* bench = Construction::Create(Building("workbench"), player->GetPosition() + glm::vec3(2.5f, 0, 0));
  ASSERT_NE(bench, nullptr);
  const CraftStation* station = bench->GetComponent<CraftStation>();
  ASSERT_NE(station, nullptr);
  EXPECT_EQ(craft->GetCraftStation(), station) << "2.5 units away, range 3";
  EXPECT_EQ(craft->GetCraftGroups(), station->craft_groups);
  EXPECT_EQ(station->craft_groups.front(), Group("craft_tools")) << "the workbench makes the tools";
  // The distance must be less than 3, not equal to it. The bench then stays at 3.0, so in the next
  // step only the preview, 1 unit away, could be taken for a station.
  bench->transform().SetPosition(player->GetPosition() + glm::vec3(3.0f, 0, 0));
  EXPECT_EQ(craft->GetCraftStation(), nullptr) << "exactly at its range it does not count";
  EXPECT_EQ(craft->GetCraftGroups(), own);
  Construction* ghost = Construction::CreateBuildMode(Building("workbench"), player->GetPosition() + glm::vec3(1, 0, 0));
  ghost->GetBuildable()->StartBuild(player);
  EXPECT_EQ(craft->GetCraftStation(), nullptr) << "a preview is no station";
  // Switched off so that the preview has no part in the checks that follow.
  ghost->object().SetActive(false);

  // The hoe needs a workbench nearby, or one worn.
  const CraftData* hoe = CraftData::Get("hoe");
  // The hoe's materials are given first, which leaves the missing workbench as the only reason for
  // the refusal below.
  Give("plank", 2);
  Give("stone", 1);
  bench->transform().SetPosition(player->GetPosition() + glm::vec3(5.0f, 0, 0));
  EXPECT_FALSE(craft->IsNearCraftGroup(hoe->craft_near));
  EXPECT_FALSE(craft->CanCraft(hoe, false));
  EXPECT_TRUE(craft->CanCraft(hoe, true)) << "the station test skipped, as when the build work starts";
  ItemData pocket;
  pocket.id = "pocket_bench";
  pocket.type = ItemType::Equipment;
  pocket.equip_slot = EquipSlot::Accessory;
  pocket.groups = {Group("station_workbench")};
  // The equipment is given only the item's id, so the record has to be in the catalogue before the
  // item is worn for its groups to be found.
  ItemData::item_dict.emplace(pocket.id, &pocket);
  registered.push_back(pocket.id);
  player->GetEquipData()->EquipItem(EquipSlot::Accessory, pocket.id, 0.0f, "PocketBench01");
  EXPECT_TRUE(craft->CanCraft(hoe, false)) << "worn";
  // Taken off before the bench comes near again, so the last check can only pass because of the
  // bench.
  player->GetEquipData()->UnequipItem(EquipSlot::Accessory);
  bench->transform().SetPosition(player->GetPosition() + glm::vec3(2.0f, 0, 0));
  EXPECT_TRUE(craft->CanCraft(hoe, false)) << "near";
}

TEST_F(CraftTest, EnergyBelowTheCraftEnergyStopsCraftsAndBuildsButABuildMayTakeTheLast) {
  Give("wood", 1);
  WorkbenchMaterials();
  // Both starts need at least 1 energy, so 0.9 stops the craft at once and keeps the build from
  // even showing its preview.
  SetEnergy(0.9f);
  EXPECT_FALSE(craft->CanCraft(CraftData::Get("plank"), false));
  craft->StartCraftingOrBuilding(CraftData::Get("plank"));
  EXPECT_FALSE(craft->IsCrafting());
  craft->StartCraftingOrBuilding(Building("workbench"));
  EXPECT_FALSE(craft->IsBuildMode());

  // Enough to craft (1) is enough to build, though a build costs 2.
  SetEnergy(1.2f);
  craft->StartCraftingOrBuilding(Building("workbench"));
  ASSERT_TRUE(craft->IsBuildMode());
  // Starts the work on the spot without a walk. The 160 frames, about 3.2 s, outlast the work, and
  // taking 2 from 1.2 must stop at 0 and not go below.
  craft->StartCraftBuilding(kYard);
  ASSERT_TRUE(craft->IsCrafting());
  Frames(160);
  EXPECT_EQ(BuiltCount("workbench"), 1);
  EXPECT_EQ(Energy(), 0.0f);
}

TEST_F(CraftTest, ATimedCraftShowsItsRingAndIsPaidOnlyWhenDone) {
  const CraftData* plank = CraftData::Get("plank");
  struct Case {
    float duration;
    bool ring;
    int frames_to_done;  // 0: within the call
  };
  // No duration finishes inside the call, a very short one takes time but shows no ring, and a
  // full second shows it. The frame counts leave a small margin over the duration: 52 frames for
  // 1.0 s.
  const Case cases[] = {{0.0f, false, 0}, {0.05f, false, 4}, {1.0f, true, 52}};
  int made = 0;
  craft->onCraft.Add([&made](const CraftData*) { ++made; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.duration);
    // Lives for one pass of the loop, so the record is back to its own duration before the next
    // row changes it.
    Changed<CraftData, float> quick(plank, &CraftData::craft_duration, c.duration);
    TakeAll("plank");
    Give("wood", 1);
    const float energy = Energy();
    const int count = Crafted("plank");
    craft->StartCraftingOrBuilding(plank);
    EXPECT_EQ(static_cast<bool>(craft->craft_progress), c.ring);
    if (c.frames_to_done > 0) {
      EXPECT_TRUE(craft->IsCrafting());
      // Looks three frames before the end: for the 1 s craft that is after 49 frames, at a
      // progress of about 0.98, with the wood still there. For the short one it is after a single
      // frame, at about 0.4.
      Frames(c.frames_to_done - 3);
      EXPECT_EQ(Count("wood"), 1) << "paid only when done";
      EXPECT_EQ(Count("plank"), 0);
      EXPECT_NEAR(craft->GetCraftProgress(), (c.frames_to_done - 3) * kDt / c.duration, 0.03f);
      Frames(3);
    }
    EXPECT_FALSE(craft->IsCrafting());
    EXPECT_EQ(Count("wood"), 0);
    EXPECT_EQ(Count("plank"), 2) << "a craft makes two planks";
    EXPECT_NEAR(Energy(), energy - 1.0f, 0.02f);
    EXPECT_EQ(Crafted("plank"), count + 1);
  }
  EXPECT_EQ(made, 3);
}

TEST_F(CraftTest, WalkingAwayFromACraftCancelsItAndNothingIsPaid) {
  const CraftData* plank = CraftData::Get("plank");
  Give("wood", 1);
  const float energy = Energy();
  craft->StartCraftingOrBuilding(plank);
  ASSERT_TRUE(craft->IsCrafting());
  ASSERT_TRUE(craft->craft_progress);
  Frames(10);
  // Moving by key is what breaks off the work. The 60 frames after it give the ring time to go,
  // and would also let a craft that was still running pay and be noticed.
  input.PressKey(KeyCode::W);
  Frames(15);
  input.ReleaseKey(KeyCode::W);
  EXPECT_FALSE(craft->IsCrafting());
  Frames(60);
  EXPECT_FALSE(craft->craft_progress) << "the ring goes with it";
  EXPECT_EQ(Count("wood"), 1);
  EXPECT_EQ(Count("plank"), 0);
  EXPECT_NEAR(Energy(), energy, 0.05f);
  EXPECT_EQ(Crafted("plank"), 0);
}

TEST_F(CraftTest, ACraftThatFindsNoRoomFallsAtTheFeet) {
  InventoryData& main = *inventory->GetInventoryData();
  // Fills only the cells that are still empty, so the starting items stay. Each berry gets an id
  // of its own made from its slot number.
  for (int slot = 0; slot < main.size; ++slot)
    if (!main.HasItemIn(slot)) main.AddItemAt("berries", slot, 1, 0.0f, "Berries" + std::to_string(100000 + slot));
  ASSERT_FALSE(main.HasEmptySlot());
  // The wood is held outside the inventory, so paying for it frees no cell.
  player->GetEquipData()->EquipItem(EquipSlot::Accessory, "wood", 0.0f, "WoodInTheHand1");
  const size_t lying = Item::GetAll().size();
  // Makes the item directly, without the timed work, and with true it pays the cost. The count of
  // lying items was taken before, so the new one is the last in the list.
  craft->CraftItem(ItemOf("plank"), true);
  ASSERT_EQ(Item::GetAll().size(), lying + 1);
  const Item* fallen = Item::GetAll().back();
  EXPECT_EQ(fallen->data, ItemOf("plank"));
  EXPECT_EQ(fallen->quantity, 2);
  EXPECT_LT(glm::distance(fallen->GetPosition(), player->GetPosition()), 0.5f);
  EXPECT_EQ(Crafted("plank"), 1);
}

TEST_F(CraftTest, AClickedSpotIsWalkedToWorkedOnAndBuilt) {
  WorkbenchMaterials();
  const float energy = Energy();
  Buildable* built = nullptr;
  craft->onBuild.Add([&built](Buildable* b) { built = b; });
  craft->StartCraftingOrBuilding(Building("workbench"));
  ASSERT_TRUE(craft->IsBuildMode());
  // Worked out once before the walk, since Ahead moves along with the body.
  const glm::vec3 spot = Ahead(5.0f);
  // A spot out of reach is accepted, the preview is fixed there and the body sets off. The work
  // begins only when the body is near enough, and only its end pays the cost and reports the
  // build.
  craft->TryBuildAt(spot);
  ASSERT_TRUE(craft->ClickedBuild());
  EXPECT_TRUE(player->IsAutoMove());
  EXPECT_TRUE(craft->GetCurrentBuildable()->IsPositionSet());
  ASSERT_TRUE(FramesUntil([&] { return craft->IsCrafting(); }, 150)) << "the walk ends at the spot";
  EXPECT_LT(glm::distance(player->GetPosition(), spot), 2.0f) << "within the build distance";
  EXPECT_FALSE(player->IsAutoMove());
  EXPECT_EQ(Count("plank"), 4) << "paid when the work is done";
  // About 3 s, enough for the whole work on a workbench; the listener has then set built.
  Frames(152);
  ASSERT_NE(built, nullptr);
  EXPECT_FALSE(craft->IsBuildMode());
  EXPECT_EQ(BuiltCount("workbench"), 1);
  EXPECT_LT(glm::distance(built->transform().GetPosition(), spot), 0.5f);
  ASSERT_NE(built->GetComponent<Construction>()->SaveData(), nullptr) << "it has its record";
  EXPECT_EQ(Count("plank"), 0);
  EXPECT_EQ(Count("stone"), 0);
  EXPECT_NEAR(Energy(), energy - 2.0f, 0.1f);
  EXPECT_EQ(Crafted("workbench"), 1);
  EXPECT_TRUE(player->IsDoingAction()) << "the body rests a second after a build";
}

TEST_F(CraftTest, EveryWayOutOfBuildModeCostsNothing) {
  // The ways out are plain function pointers, so the lambdas capture nothing and get the test as
  // an argument. An assertion inside one leaves only that lambda; the checks after it still run.
  struct Case {
    const char* name;
    void (*cancel)(CraftTest& t);
  };
  const Case cases[] = {
      {"the cancel button while the preview follows", [](CraftTest& t) { t.Press(KeyCode::Backspace); }},
      {"the pause button while the preview follows",
       [](CraftTest& t) {
         t.Press(KeyCode::Escape);
         // The pause button pauses the game as well as ending build mode. Without this the 200
         // frames of waiting below would pass in a paused game and prove nothing.
         TheGame::Get()->Unpause();
       }},
      {"a click elsewhere during the walk to the spot",
       [](CraftTest& t) {
         // 6 units is too far to build from, so the body has to walk; the click 2 units behind it
         // then replaces that walk and drops the build.
         t.craft->TryBuildAt(t.Ahead(6.0f));
         ASSERT_TRUE(t.craft->ClickedBuild());
         t.Frames(10);
         t.player->OnClickFloor(t.Ahead(-2.0f));
       }},
      {"the cancel button during the work",
       [](CraftTest& t) {
         // The yard spot is taken straight into work, and 50 frames are about a third of it, so
         // the cancel comes while it is running.
         t.craft->StartCraftBuilding(kYard);
         ASSERT_TRUE(t.craft->IsCrafting());
         t.Frames(50);
         t.Press(KeyCode::Backspace);
         EXPECT_FALSE(t.craft->IsCrafting()) << "the work ends with its preview";
       }},
  };
  // Given once for all the rows. No way out may spend anything, so every row must find the same 4
  // planks and 2 stones.
  WorkbenchMaterials();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BackToTheDoor();
    const float energy = Energy();
    craft->StartCraftingOrBuilding(Building("workbench"));
    ASSERT_TRUE(craft->IsBuildMode());
    c.cancel(*this);
    EXPECT_FALSE(craft->IsBuildMode());
    EXPECT_EQ(craft->GetCurrentBuildable(), nullptr);
    // Longer than the roughly 150 frames a workbench takes, so work that had survived the cancel
    // would have finished and been counted.
    Frames(200);
    EXPECT_EQ(BuiltCount("workbench"), 0);
    // Unlike BuiltCount this also looks for unbuilt ones, so a preview left standing would fail
    // it.
    EXPECT_TRUE(std::none_of(Construction::GetAll().begin(), Construction::GetAll().end(),
                             [](const Construction* built) { return built->data && built->data->id == "workbench"; }))
        << "the preview is gone";
    EXPECT_EQ(Count("plank"), 4);
    EXPECT_EQ(Count("stone"), 2);
    EXPECT_NEAR(Energy(), energy, 0.1f);
    EXPECT_EQ(Crafted("workbench"), 0);
  }
}

TEST_F(CraftTest, APreviewIsNotPlacedWhereItCannotStand) {
  WorkbenchMaterials();
  const glm::vec3 taken = kYard;
  ASSERT_NE(Construction::Create(Building("chest"), taken), nullptr);
  craft->StartCraftingOrBuilding(Building("workbench"));
  ASSERT_TRUE(craft->IsBuildMode());
  // The refusal does not end build mode: there is a notice, no walk, and the preview goes on
  // waiting. Starting the work directly at the same spot is refused too.
  craft->TryBuildAt(taken);
  EXPECT_FALSE(craft->ClickedBuild()) << "the chest stands there";
  EXPECT_FALSE(player->IsAutoMove());
  EXPECT_EQ(PlayerUI::Get(0)->GetNotice(), "Cannot build here: something is in the way");
  craft->StartCraftBuilding(taken);
  EXPECT_FALSE(craft->IsCrafting());
  EXPECT_TRUE(craft->IsBuildMode()) << "the preview waits for a better spot";

  // A spot taken during the work: the work ends without a workbench and nothing is paid.
  const glm::vec3 free = kYardEast;
  craft->StartCraftBuilding(free);
  ASSERT_TRUE(craft->IsCrafting());
  Frames(20);
  // The spot was free when the work began and is taken 20 frames later. The place is judged again
  // when the work ends, and payment comes after that, so nothing is lost.
  ASSERT_NE(Construction::Create(Building("chest"), free), nullptr);
  Frames(150);
  EXPECT_FALSE(craft->IsCrafting());
  EXPECT_TRUE(craft->IsBuildMode()) << "the preview stays";
  EXPECT_EQ(BuiltCount("workbench"), 0);
  EXPECT_EQ(Count("plank"), 4);
  EXPECT_EQ(Crafted("workbench"), 0);
}

TEST_F(CraftTest, SowingSpendsTheSeedAndItsEnergyOnlyOnceThePlantStands) {
  Frames(6);  // the bar shows the starting items
  InventoryPanel* bar = InventoryPanel::Get(0);
  ASSERT_NE(bar, nullptr);
  auto* seeds = dynamic_cast<ItemSlot*>(bar->slots[3].Get());
  ASSERT_TRUE(seeds && seeds->GetItem() == ItemOf("carrot_seed"));
  const auto* sow = ContentLibrary::Get().Find<ActionPlant>("action_plant");
  ASSERT_NE(sow, nullptr);
  // Half as far as the path spot tried below, so that one preview can be refused and the next
  // accepted without moving the body.
  const glm::vec3 tile = Ahead(1.5f);
  ASSERT_NE(Construction::Create(Building("soil"), tile), nullptr);
  Frames(2);
  const float energy = Energy();
  const size_t scene_plants = Plant::GetAll().size();  // the farm's apple trees

  // The action only opens the preview; the seed and the energy are left alone until a plant is
  // really placed, so cancelling has nothing to give back.
  sow->DoAction(player, seeds);
  ASSERT_TRUE(craft->IsBuildMode()) << "sowing goes through placement";
  craft->TryBuildAt(Ahead(3.0f));  // the path, no tilled soil
  EXPECT_FALSE(craft->ClickedBuild());
  EXPECT_EQ(PlayerUI::Get(0)->GetNotice(), "Cannot sow here: needs tilled soil");
  Press(KeyCode::Backspace);
  EXPECT_FALSE(craft->IsBuildMode());
  EXPECT_EQ(Count("carrot_seed"), 3) << "a cancelled sowing keeps the seed";
  EXPECT_NEAR(Energy(), energy, 0.05f);

  sow->DoAction(player, seeds);
  craft->StartCraftBuilding(tile + glm::vec3(0.3f, 0, 0.2f));  // anywhere on the tile's cell
  // Two frames are enough, since sowing has no long work as a workbench does.
  Frames(2);
  EXPECT_FALSE(craft->IsBuildMode());
  ASSERT_EQ(Plant::GetAll().size(), scene_plants + 1);
  EXPECT_TRUE(Plant::GetAll().back()->IsBuilt());
  EXPECT_EQ(Count("carrot_seed"), 2);
  EXPECT_NEAR(Energy(), energy - 2.0f, 0.05f);
  EXPECT_EQ(Crafted("carrot_plant"), 1);
}

TEST_F(CraftTest, AFenceItemIsPlacedThroughBuildModeAndSpentWhenItStands) {
  Give("fence", 2);
  Frames(6);  // the bar shows it
  InventoryPanel* bar = InventoryPanel::Get(0);
  ItemSlot* fences = nullptr;
  // The cell is looked up by its item because the slot the fences landed in is not fixed. Slots
  // that are not item slots give null from the cast and are skipped.
  for (const auto& slot : bar->slots)
    if (auto* cell = dynamic_cast<ItemSlot*>(slot.Get()); cell && cell->GetItem() == ItemOf("fence")) fences = cell;
  ASSERT_NE(fences, nullptr);
  const auto* build = ContentLibrary::Get().Find<ActionBuild>("action_build");
  ASSERT_NE(build, nullptr);
  build->DoAction(player, fences);
  ASSERT_TRUE(craft->IsBuildMode());
  EXPECT_EQ(Count("fence"), 2) << "nothing spent while placing";
  // The item's id and the building's differ: the fence item puts up a fence_post. Exactly one of
  // the two fences is spent, and only once the post stands.
  craft->StartCraftBuilding(kYard);
  Frames(60);
  EXPECT_EQ(BuiltCount("fence_post"), 1);
  EXPECT_EQ(Count("fence"), 1);
  EXPECT_EQ(Count("plank"), 0) << "an item is placed without the recipe's cost";
}

TEST_F(CraftTest, ReadingTheOldNotebookTeachesItsRecipes) {
  const auto* tools = Group("craft_tools");
  // Asks for the list anew at each call, so the same question before and after the reading shows
  // what was unlocked.
  auto listed = [&](const char* id) {
    const auto recipes = CraftData::GetAllCraftableInGroup(player->Data(), tools);
    return std::any_of(recipes.begin(), recipes.end(), [id](const CraftData* r) { return r->id == id; });
  };
  EXPECT_FALSE(listed("sword"));
  Give("old_notebook", 1);
  Frames(6);
  ItemSlot* book = nullptr;
  for (const auto& slot : InventoryPanel::Get(0)->slots)
    if (auto* cell = dynamic_cast<ItemSlot*>(slot.Get()); cell && cell->GetItem() == ItemOf("old_notebook")) book = cell;
  ASSERT_NE(book, nullptr);
  // The notebook's first action must be the teaching one; any other kind gives null here and stops
  // the test.
  const auto* read = dynamic_cast<const ActionLearn*>(ItemOf("old_notebook")->actions.front());
  ASSERT_NE(read, nullptr);
  read->DoAction(player, book);
  EXPECT_TRUE(listed("sword"));
  EXPECT_TRUE(listed("bow"));
  // Asked through the unlock record, because the list above covers only the recipes of the tools
  // group.
  EXPECT_TRUE(player->Data()->IsIDUnlocked("scarecrow"));
  EXPECT_EQ(Count("old_notebook"), 0) << "read once";
  // Learning a recipe must not count as having crafted it.
  EXPECT_EQ(craft->CountTotalCrafted(CraftData::Get("sword")), 0);
}

}  // namespace
}  // namespace tw
