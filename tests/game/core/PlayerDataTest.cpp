/*
 * Checks the save data records in memory: first the per-character data, then the world lists,
 * inventories and finally the static functions that manage one current record. The earlier tests
 * build a record on the stack, call its methods and look straight into its public maps, so they
 * see both the answer of a getter and what is really stored. The CurrentRecord tests work on
 * static state, so each starts and ends with an unload and reads the counters and stored copies of
 * an in-memory SaveFiles. Content items are defined only where stacks of items are moved and
 * combined.
 */
#include "game/core/PlayerData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Version.h"
#include "tests/game/core/MemorySaveFiles.h"
#include "tests/game/core/TestContent.h"

namespace tw {
namespace {

using test::MemorySaveFiles;
using test::TestContent;

// ---- player character records ----------------------------------------------------------------------

struct BonusCase {
  // Becomes the last part of the generated test name, so it has to be unique within the list and
  // made of letters, digits and underscores.
  const char* name;
  float running_time;  // < 0: no bonus running
  // Time and value are checked as a pair, because a mix of the old time with the new value would
  // also be wrong.
  float expected_time;
  float expected_value;
};

// The parameter is one row of the table below, and each row runs as a test of its own with a new
// record.
class TimedBonus : public ::testing::TestWithParam<BonusCase> {};

// The running bonus has the value 9 and the new one the value 2 for a time of 5, so the value left
// over tells which of the two survived. With 8 left the result is 8 and 9, with 3 left it is 5 and
// 2.
TEST_P(TimedBonus, ALongerRunningBonusIsKeptValueIncluded) {
  PlayerCharacterData pc(0);
  if (GetParam().running_time >= 0.0f) pc.AddTimedBonus(BonusType::SpeedBoost, 9.0f, GetParam().running_time);
  pc.AddTimedBonus(BonusType::SpeedBoost, 2.0f, 5.0f);
  const TimedBonusData* bonus = pc.timed_bonus_effects.get(BonusType::SpeedBoost);
  // Stops the test here, since the lines below go through the pointer.
  ASSERT_NE(bonus, nullptr);
  EXPECT_EQ(bonus->bonus, BonusType::SpeedBoost);
  EXPECT_FLOAT_EQ(bonus->time, GetParam().expected_time);
  EXPECT_FLOAT_EQ(bonus->value, GetParam().expected_value);
}

// The row with equal times pins the tie: 5 against 5 keeps the value 9, so a new bonus has to last
// strictly longer to take over.
INSTANTIATE_TEST_SUITE_P(Cases, TimedBonus,
                         ::testing::Values(BonusCase{"none_running", -1.0f, 5.0f, 2.0f},
                                           BonusCase{"eight_hours_left_kept", 8.0f, 8.0f, 9.0f},
                                           BonusCase{"as_long_kept", 5.0f, 5.0f, 9.0f},
                                           BonusCase{"three_hours_left_replaced", 3.0f, 5.0f, 2.0f}),
                         [](const ::testing::TestParamInfo<BonusCase>& row) { return std::string(row.param.name); });

// The total is 0 both for a bonus that was not added and for one whose time has run out, so a
// caller can't tell the two apart by the total.
TEST(PlayerCharacterData, TimedBonusCountsOnlyWhileItHasTime) {
  PlayerCharacterData pc(0);
  EXPECT_EQ(pc.GetTotalTimedBonus(BonusType::AttackBoost), 0.0f);
  pc.AddTimedBonus(BonusType::AttackBoost, 3.0f, 1.0f);
  EXPECT_EQ(pc.GetTotalTimedBonus(BonusType::AttackBoost), 3.0f);
  // Changes the stored entry in place. The entry stays in the map, so the 0 that follows comes
  // from the check of the time and not from a missing key.
  pc.timed_bonus_effects.get(BonusType::AttackBoost)->time = 0.0f;
  EXPECT_EQ(pc.GetTotalTimedBonus(BonusType::AttackBoost), 0.0f);
  // An expired bonus stays stored until it is removed, which is what empties the map.
  pc.RemoveTimedBonus(BonusType::AttackBoost);
  EXPECT_TRUE(pc.timed_bonus_effects.empty());
}

// One row sets up an optional old value, then either sets or adds, and names the value that must
// be stored afterwards.
struct AttributeCase {
  const char* name;
  float start;  // < 0: absent
  // True goes through AddAttributeValue, false through SetAttributeValue; both have to clamp in
  // the same way.
  bool add;
  float value;
  float max;
  float expected;
};

class Attributes : public ::testing::TestWithParam<AttributeCase> {};

// The clamp is applied to the result, not to the amount: 90 plus 30 gives 120 and is stored as
// 100, while 20 minus 30 gives -10 and is stored as 0.
TEST_P(Attributes, StoreTheResultClampedToZeroAndMax) {
  const AttributeCase& c = GetParam();
  PlayerCharacterData pc(0);
  // Writes the map directly, so the starting value does not depend on the methods under test.
  if (c.start >= 0.0f) pc.attributes.insert_or_assign(AttributeType::Hunger, c.start);
  if (c.add)
    pc.AddAttributeValue(AttributeType::Hunger, c.value, c.max);
  else
    pc.SetAttributeValue(AttributeType::Hunger, c.value, c.max);
  // Holds for the rows that end at 0 too: an attribute clamped to 0 stays stored instead of being
  // erased.
  EXPECT_TRUE(pc.HasAttribute(AttributeType::Hunger));
  EXPECT_FLOAT_EQ(pc.GetAttributeValue(AttributeType::Hunger), c.expected);
}

// The row add_to_absent shows that a missing attribute counts as 0 when something is added: 0 plus
// 30 is 30.
INSTANTIATE_TEST_SUITE_P(Cases, Attributes,
                         ::testing::Values(AttributeCase{"set_above_max", -1, false, 150, 100, 100},
                                           AttributeCase{"set_below_zero", 50, false, -5, 100, 0},
                                           AttributeCase{"add_below_zero", 20, true, -30, 100, 0},
                                           AttributeCase{"add_to_absent", -1, true, 30, 100, 30},
                                           AttributeCase{"add_above_max", 90, true, 30, 100, 100},
                                           AttributeCase{"add_within", 40, true, 2.5f, 100, 42.5f}),
                         [](const ::testing::TestParamInfo<AttributeCase>& row) { return std::string(row.param.name); });

// A count is kept only while it is at least 1, so the maps hold no zero or negative entries made
// through these methods.
TEST(PlayerCharacterData, CountsVanishAtZeroAndRefuseEmptyIds) {
  PlayerCharacterData pc(0);
  pc.AddCraftCount("plank", 2);
  EXPECT_EQ(pc.GetCraftCount("plank"), 2);
  // 2 minus 2 reaches 0, which erases the key rather than storing a zero.
  pc.AddCraftCount("plank", -2);
  EXPECT_FALSE(pc.crafted_count.contains("plank"));
  pc.AddCraftCount("axe", -1);
  EXPECT_FALSE(pc.crafted_count.contains("axe")) << "a count that starts below 1 is not stored";
  // An empty id is refused even with a positive amount. The map is empty afterwards because plank
  // and axe left nothing behind either.
  pc.AddCraftCount("", 3);
  EXPECT_TRUE(pc.crafted_count.empty());

  pc.AddKillCount("wolf", 1);
  pc.AddKillCount("wolf", 1);
  pc.AddKillCount("boar", 1);
  EXPECT_EQ(pc.GetKillCount("wolf"), 2);
  // With an id, only that count is dropped; boar is still stored until the call without an
  // argument clears the whole map.
  pc.ResetKillCount("wolf");
  EXPECT_EQ(pc.GetKillCount("wolf"), 0);
  pc.ResetKillCount();
  EXPECT_TRUE(pc.kill_count.empty());
}

// Empty ids are ignored, and removing an id makes it locked again.
TEST(PlayerCharacterData, UnlockedIds) {
  PlayerCharacterData pc(0);
  pc.UnlockID("");
  EXPECT_TRUE(pc.unlocked_ids.empty());
  pc.UnlockID("forge");
  EXPECT_TRUE(pc.IsIDUnlocked("forge"));
  // Puts a false entry in by hand: IsIDUnlocked has to read the stored flag, as the mere presence
  // of the key would call loom unlocked.
  pc.unlocked_ids.insert_or_assign("loom", false);
  EXPECT_FALSE(pc.IsIDUnlocked("loom"));
  pc.RemoveUnlockedID("forge");
  EXPECT_FALSE(pc.IsIDUnlocked("forge"));
}

// ---- world records and designer-placed objects ------------------------------------------------------

TEST(PlayerData, TotalTimeCountsFromDayOneMidnight) {
  // Days count from 1, so day 3 at 6.5 is two full days and a part: 2 * 24 + 6.5 = 54.5. Day 1 at
  // 0 gives 0.
  PlayerData pd("slot");
  pd.day = 3;
  pd.day_time = 6.5f;
  EXPECT_FLOAT_EQ(pd.GetTotalTime(), 54.5f);
  pd.day = 1;
  pd.day_time = 0.0f;
  EXPECT_FLOAT_EQ(pd.GetTotalTime(), 0.0f);
}

// An object has three states here: no entry, hidden, and shown again after having been hidden.
// Showing an object that has no entry must not create one.
TEST(PlayerData, HiddenAndShownKeepAHiddenState) {
  PlayerData pd("slot");
  pd.ShowObject("never_hidden");
  EXPECT_FALSE(pd.hidden_objects.contains("never_hidden"));
  pd.HideObject("");
  EXPECT_TRUE(pd.hidden_objects.empty());

  pd.HideObject("tree");
  EXPECT_TRUE(pd.IsObjectHidden("tree"));
  // Overwrites the entry with 0 instead of erasing it, so HasHiddenState stays true while
  // IsObjectHidden turns false.
  pd.ShowObject("tree");
  EXPECT_TRUE(pd.HasHiddenState("tree"));
  EXPECT_FALSE(pd.IsObjectHidden("tree"));
  ASSERT_NE(pd.hidden_objects.get("tree"), nullptr);
  EXPECT_EQ(*pd.hidden_objects.get("tree"), 0);
}

// Both halves follow one rule: an empty key is dropped without a trace, and clearing a key takes
// its entry away.
TEST(PlayerData, RemovedObjectsAndCustomValues) {
  PlayerData pd("slot");
  pd.RemoveObject("");
  EXPECT_TRUE(pd.removed_objects.empty());
  pd.RemoveObject("rock");
  EXPECT_TRUE(pd.IsObjectRemoved("rock"));
  pd.ClearRemovedObject("rock");
  EXPECT_FALSE(pd.IsObjectRemoved("rock"));

  pd.SetCustomValue("", 4);
  EXPECT_TRUE(pd.unique_ids.empty());
  // A missing value reads as 0 as well, so only HasCustomValue can tell a stored 0 from nothing
  // stored.
  EXPECT_EQ(pd.GetCustomValue("soil_water"), 0);
  EXPECT_FALSE(pd.HasCustomValue("soil_water"));
  pd.SetCustomValue("soil_water", 0);
  EXPECT_TRUE(pd.HasCustomValue("soil_water")) << "0 is a value like any other";
  pd.RemoveCustomValue("soil_water");
  EXPECT_FALSE(pd.HasCustomValue("soil_water"));
}

// The same call serves two kinds of uid. One that belongs to a character moves that character, and
// an unknown one gets a scene object record.
TEST(PlayerData, SetCharacterPositionMovesCreaturesAndRecordsPlacedObjects) {
  PlayerData pd("slot");
  pd.SetCharacterPosition("cart", "Farm", {1, 2, 3}, {0, 0, 0, 1});
  const SceneObjectData* cart = pd.GetSceneObject("cart");
  ASSERT_NE(cart, nullptr);
  EXPECT_EQ(cart->uid, "cart");
  EXPECT_EQ(cart->scene, "Farm");
  EXPECT_EQ(cart->pos, Vector3Data(1, 2, 3));

  pd.SetCharacterPosition("cart", "Forest", {4, 5, 6}, {0, 1, 0, 0});
  // Looked up again, because the call above may have replaced the record that the old pointer
  // referred to.
  cart = pd.GetSceneObject("cart");
  ASSERT_NE(cart, nullptr);
  EXPECT_EQ(cart->scene, "Forest") << "a record of another scene is replaced";
  EXPECT_EQ(cart->pos, Vector3Data(4, 5, 6));
  // The cart moved to another scene under the same uid, so there is still one record and not one
  // for each scene.
  EXPECT_EQ(pd.scene_objects.size(), 1u);

  TrainedCharacterData* dog = pd.AddCharacter("dog", "Farm", {0, 0, 0}, {});
  const std::string dog_uid = dog->uid;
  pd.SetCharacterPosition(dog_uid, "Forest", {7, 0, 7}, {0, 0, 0, 1});
  EXPECT_EQ(dog->scene, "Forest");
  EXPECT_EQ(dog->pos, Vector3Data(7, 0, 7));
  // A character keeps its position in its own record; a second copy among the scene objects could
  // drift apart from it.
  EXPECT_FALSE(pd.scene_objects.contains(dog_uid));

  // An empty uid is ignored here and gives null below, so the size stays at the 1 left by the
  // cart.
  pd.SetCharacterPosition("", "Farm", {1, 1, 1}, {});
  EXPECT_EQ(pd.GetOrCreateSceneObject("", "Farm"), nullptr);
  EXPECT_EQ(pd.scene_objects.size(), 1u);
}

// Without a uid argument a new one is made up; with one, the record is stored under exactly that
// key.
TEST(PlayerData, NewRecordsGetFreshUidsAndADroppedItemUnderAKnownUidIsReplaced) {
  PlayerData pd("slot");
  DroppedItemData* a = pd.AddDroppedItem("apple", "Farm", {1, 0, 1}, 2, 5.0f);
  // Generated uids have 11 to 16 characters, both ends included.
  EXPECT_GE(a->uid.size(), 11u);
  EXPECT_LE(a->uid.size(), 16u);
  EXPECT_EQ(pd.GetDroppedItem(a->uid), a);
  pd.AddDroppedItem("stone", "Farm", {}, 1, 0.0f, "fixed");
  pd.AddDroppedItem("pear", "Farm", {}, 3, 1.0f, "fixed");
  // Counts the apple and one record under "fixed": the pear took the place of the stone.
  EXPECT_EQ(pd.dropped_items.size(), 2u);
  EXPECT_EQ(pd.GetDroppedItem("fixed")->item_id, "pear");

  BuiltConstructionData* fence = pd.AddConstruction("fence", "Farm", {}, {}, 10.0f);
  SowedPlantData* wheat = pd.AddPlant("wheat", "Farm", {}, {}, 1);
  EXPECT_NE(fence->uid, wheat->uid);
  // The second argument is the stage to reach, not an amount to add: the plant starts at 1 and
  // ends at 2, not at 3.
  pd.GrowPlant(wheat->uid, 2);
  // A uid without a plant has to be passed over without an error and without creating one.
  pd.GrowPlant("nothing", 2);
  EXPECT_EQ(pd.GetSowedPlant(wheat->uid)->growth_stage, 2);
  EXPECT_EQ(pd.GetConstructed(fence->uid)->durability, 10.0f);
}

// ---- inventories ------------------------------------------------------------------------------------------

TEST(PlayerData, InventoriesArePerUidAndPlayersHaveFixedOnes) {
  PlayerData pd("slot");
  EXPECT_EQ(PlayerData::GetPlayerUID(0), "player_0");
  EXPECT_EQ(PlayerData::GetPlayerEquipUID(3), "player_equip_3");
  // An empty uid gives null instead of a shared nameless inventory, so callers with uids from
  // outside have to check.
  EXPECT_EQ(pd.GetInventory(InventoryType::Storage, ""), nullptr);
  // Has to be asked before the first GetInventory, because that call creates what it does not
  // find.
  EXPECT_FALSE(pd.HasInventory(0));
  InventoryData* main = pd.GetInventory(InventoryType::Inventory, 0);
  InventoryData* equip = pd.GetEquipInventory(InventoryType::Equipment, 0);
  EXPECT_EQ(main->uid, "player_0");
  EXPECT_EQ(equip->type, InventoryType::Equipment);
  EXPECT_TRUE(pd.HasInventory(0));
  EXPECT_TRUE(pd.HasEquipInventory(0));
  EXPECT_FALSE(pd.HasEquipInventory(1));
  // Adds enough inventories that a container which moves its elements on growth would show it.
  // Callers hold on to InventoryData pointers, so main must stay the same address.
  for (int i = 0; i < 200; ++i) pd.GetInventory(InventoryType::Bag, "bag" + std::to_string(i));
  EXPECT_EQ(pd.GetInventory(InventoryType::Inventory, 0), main) << "inventories stay where they are";
}

// The steps build on each other: each swap or combine starts from the slots that the one before it
// left, so their order can't be changed.
TEST(PlayerData, SwapAndCombineAcrossInventories) {
  TestContent content;
  content.Item("apple", DurabilityType::Spoilage, 10.0f);
  content.Item("pear");
  PlayerData pd("slot");
  InventoryData* bag = pd.GetInventory(InventoryType::Bag, "bag");
  InventoryData* chest = pd.GetInventory(InventoryType::Storage, "chest");
  bag->AddItemAt("apple", 0, 4, 2.0f, "a1");
  chest->AddItemAt("pear", 3, 1, 0.0f, "p1");

  PlayerData::SwapInventoryItems(bag, 0, chest, 3);
  EXPECT_EQ(bag->GetItem(0)->item_id, "pear");
  EXPECT_EQ(chest->GetItem(3)->item_id, "apple");

  // Slot 5 of the bag is empty, so this swap works as a move of the four apples out of the chest.
  PlayerData::SwapInventoryItems(bag, 5, chest, 3);
  EXPECT_EQ(bag->GetItem(5)->item_id, "apple");
  EXPECT_FALSE(chest->items.contains(3)) << "a slot that receives nothing is cleared";

  chest->AddItemAt("apple", 1, 4, 6.0f, "a2");
  // Four apples at 2 join four at 6. Quantities add up to 8 and durability is the average by
  // quantity: (4 * 2 + 4 * 6) / 8 = 4.
  PlayerData::CombineInventoryItems(bag, 5, chest, 1);
  EXPECT_FALSE(bag->items.contains(5));
  ASSERT_NE(chest->GetItem(1), nullptr);
  EXPECT_EQ(chest->GetItem(1)->quantity, 8);
  EXPECT_FLOAT_EQ(chest->GetItem(1)->durability, 4.0f);
  EXPECT_EQ(chest->GetItem(1)->uid, "a1") << "the moved stack brings its uid";

  // Pear and apple differ, so both slots have to stay as they are.
  PlayerData::CombineInventoryItems(bag, 0, chest, 1);
  EXPECT_EQ(bag->GetItem(0)->item_id, "pear") << "different items do not combine";

  // Slot 9 is empty, so the pear moves within the bag, and clearing the source must not wipe the
  // target that was just filled.
  PlayerData::SwapInventoryItems(bag, 0, bag, 9);
  EXPECT_EQ(bag->GetItem(9)->item_id, "pear") << "both ends in one inventory";
}

// ---- the current record -------------------------------------------------------------------------------

class CurrentRecord : public ::testing::Test {
 protected:
  // The current record is static and outlives a single test, so one left behind would turn the
  // next Load of the same name into a hit in memory.
  void SetUp() override { PlayerData::Unload(); }
  void TearDown() override { PlayerData::Unload(); }
  // Counts loads and saves and holds the stored copies. It belongs to the fixture object, so it
  // starts anew with each test and lives until after TearDown.
  MemorySaveFiles files;
};

// Without a remembered name, "player" is used, and AutoLoad-like behaviour follows: a record is
// made in memory although there is no file to read.
TEST_F(CurrentRecord, FirstRunCreatesFreshDataUnderPlayerWithoutWriting) {
  EXPECT_EQ(PlayerData::GetLastSave(), "player");
  PlayerData* pd = PlayerData::LoadLast();
  ASSERT_NE(pd, nullptr);
  EXPECT_EQ(pd->filename, "player");
  EXPECT_EQ(pd->version, engine::Version());
  EXPECT_EQ(PlayerData::file_loaded, "player");
  EXPECT_TRUE(PlayerData::IsLoaded());
  EXPECT_TRUE(pd->IsNewGame());
  EXPECT_EQ(files.saves, 0) << "a new game lives in memory until saved";
  EXPECT_EQ(PlayerData::LoadLast(), pd) << "data in memory stays current";
}

// Saving also stamps the record: version and time are set by the save, and the name is remembered
// as the last one.
TEST_F(CurrentRecord, SaveWritesStampsAndRemembersTheName) {
  PlayerData* pd = PlayerData::NewGame("slot1");
  pd->day = 4;
  // A deliberately wrong version, so that the right one in the stored copy can only come from the
  // save itself.
  pd->version = "old";
  // An empty name and a missing record are both refused, and the save counter shows that nothing
  // reached the files.
  PlayerData::Save("", pd);
  PlayerData::Save("slot2", nullptr);
  EXPECT_EQ(files.saves, 0);

  pd->Save();
  ASSERT_EQ(files.files.count("slot1"), 1u);
  EXPECT_EQ(files.files.at("slot1").day, 4);
  EXPECT_EQ(files.files.at("slot1").version, engine::Version());
  EXPECT_NE(files.files.at("slot1").last_save.ticks, 0);
  EXPECT_EQ(files.last_save, "slot1");
  EXPECT_EQ(PlayerData::GetLastSave(), "slot1");

  // Saving under a second name makes it the current one: the record, the loaded name and the last
  // save all follow, so a later plain Save goes to slot2.
  PlayerData::Save("slot2", pd);
  EXPECT_EQ(PlayerData::file_loaded, "slot2");
  EXPECT_EQ(pd->filename, "slot2");
  EXPECT_EQ(files.last_save, "slot2");
}

TEST_F(CurrentRecord, LoadOfTheCurrentNameKeepsMemoryAndAnotherNameReadsTheFile) {
  PlayerData saved("slot");
  saved.day = 9;
  saved.inventories.try_emplace("chest", InventoryType::Storage, "chest");
  // Put into the store directly, so the load counter is still 0 when the first Load comes.
  files.files.insert_or_assign("slot", saved);

  PlayerData* pd = PlayerData::Load("slot");
  ASSERT_NE(pd, nullptr);
  EXPECT_EQ(pd->day, 9);
  EXPECT_EQ(files.loads, 1);
  pd->day = 10;
  // The unsaved day 10 must survive; reading the file again would bring back day 9.
  EXPECT_EQ(PlayerData::Load("slot"), pd);
  EXPECT_EQ(files.loads, 1) << "the name already loaded is not read again";
  EXPECT_EQ(pd->day, 10);

  // A failed load leaves no current record at all, so pd must not be used from here on.
  EXPECT_EQ(PlayerData::Load("missing"), nullptr) << "the previous record is dropped";
  EXPECT_FALSE(PlayerData::IsLoaded());
  // Unlike Load, AutoLoad answers a missing file with a new record under that name.
  PlayerData* fresh = PlayerData::AutoLoad("missing");
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->day, 1);
  EXPECT_EQ(PlayerData::file_loaded, "missing");
}

TEST_F(CurrentRecord, DeleteOfTheCurrentSaveStartsItOver) {
  PlayerData* pd = PlayerData::NewGame("slot");
  pd->day = 5;
  pd->Save();
  // A name that is not the current one leaves the record in memory alone.
  PlayerData::Delete("other");
  EXPECT_EQ(PlayerData::Get()->day, 5);
  // Drops the file and also replaces the record in memory with a fresh one of the same name: day 5
  // becomes day 1.
  PlayerData::Delete("slot");
  EXPECT_EQ(files.files.count("slot"), 0u);
  ASSERT_NE(PlayerData::Get(), nullptr);
  EXPECT_EQ(PlayerData::Get()->day, 1);
  EXPECT_EQ(PlayerData::Get()->filename, "slot");
}

TEST_F(CurrentRecord, WithoutSaveFilesNothingIsReadOrWritten) {
  // From here the static functions have no storage behind them: Load finds nothing, AutoLoad still
  // makes a record, and Save must get by without a file.
  SaveFiles::Install(nullptr);
  EXPECT_EQ(PlayerData::Load("slot"), nullptr);
  PlayerData* pd = PlayerData::AutoLoad("slot");
  ASSERT_NE(pd, nullptr);
  pd->Save();
  EXPECT_EQ(PlayerData::file_loaded, "slot");
  // The check of names is static and works without installed files. It refuses dots, blanks and
  // path separators.
  EXPECT_TRUE(SaveFiles::IsValid("player"));
  EXPECT_FALSE(SaveFiles::IsValid("a.b"));
  EXPECT_FALSE(SaveFiles::IsValid("  "));
  EXPECT_FALSE(SaveFiles::IsValid("dir/name"));
  // Puts the fixture's files back, so that the test ends with the same setup it began with.
  SaveFiles::Install(&files);
}

}  // namespace
}  // namespace tw
