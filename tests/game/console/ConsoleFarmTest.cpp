// Console commands on the bundled farm, headless: a wrong or refused command changes nothing,
// gaining spills from the inventory into the bag and then onto the ground, the bounds the game
// keeps hold, and the console runs a replay's lines and answers each with one line.
#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "game/console/Console.h"
#include "game/console/TheConsole.h"
#include "game/content/GameData.h"
#include "game/content/ItemData.h"
#include "game/core/PlayerCharacterData.h"
#include "game/core/TheGame.h"
#include "game/player/PlayerCharacterCraft.h"
#include "game/player/PlayerCharacterInventory.h"
#include "game/world/Construction.h"
#include "game/world/Item.h"
#include "game/world/Plant.h"
#include "tests/game/core/MemorySaveFiles.h"
#include "tests/game/player/FarmWalkFixture.h"

namespace tw {
namespace {

using Kind = ConsoleAnswer::Kind;

// Each test opens the farm, runs a few frames and then feeds whole command lines to Console::Run,
// as typed. A command answers at once with a kind and a text, while work such as crafting,
// sleeping or loading goes on over later frames, so tests check the answer first and step Frames
// before they check the world. Results are read from the live scene and from PlayerData, which
// must agree for things that are saved. The last test queues its lines through the input instead,
// to run on a frame.
class ConsoleFarm : public test::FarmWalkFixture {
 protected:
  // A failed assertion here keeps the test body from running, so no test goes on without a farm.
  void SetUp() override {
    ASSERT_TRUE(OpenFarm());
    Frames(5);
  }
  ConsoleAnswer Run(const std::string& line) { return Console::Run(line); }
  // As a member it exists before SetUp opens the farm, and the save tests look into it directly.
  test::MemorySaveFiles saves;
};

TEST_F(ConsoleFarm, AWrongOrRefusedCommandChangesNothing) {
  struct Case {
    const char* line;
    // Error is for a line that is worded wrongly, Refused for a well-formed one that the game
    // cannot carry out at present.
    Kind kind;
    const char* says;
  };
  const Case cases[] = {
      {"", Kind::Error, "type a command"},
      {"gvie bread", Kind::Error, "there is no command \"gvie\" (did you mean give?)"},
      {"give", Kind::Error, "usage: give ITEM [N]"},
      {"give bread 3 4", Kind::Error, "usage: give ITEM [N]"},
      {"give bread three", Kind::Error, "N must be a whole number, not \"three\""},
      {"give bread 0", Kind::Error, "N must be from 1 to 999"},
      {"give \"bread 3", Kind::Error, "never closed"},
      {"give breadd 3", Kind::Refused, "there is no item \"breadd\" (did you mean bread?)"},
      {"give chest", Kind::Refused, "\"chest\" is not an item"},
      {"take apple", Kind::Refused, "the player has no apple"},
      {"gold lots", Kind::Error, "usage: gold N"},
      {"gold 1.5", Kind::Error, "N must be a whole number"},
      {"attr mana 5", Kind::Refused, "the player has no attribute \"mana\" (it has health, "},
      {"attr hunger", Kind::Error, "usage: attr NAME VALUE"},
      {"attr hunger nan", Kind::Error, "VALUE must be a number"},
      {"time 25", Kind::Error, "HOUR must be from 0 to 24"},
      {"time noon", Kind::Error, "usage: time HOUR"},
      {"sleep now", Kind::Error, "usage: sleep"},
      {"tp 1", Kind::Error, "usage: tp X Z"},
      {"tp 5000 5000", Kind::Refused, "there is no ground at x 5000 z 5000"},
      {"spawn chest 3", Kind::Error, "give both X and Z, or neither"},
      {"spawn wolf 5000 5000", Kind::Refused, "there is no ground at x 5000.0 z 5000.0"},
      {"spawn cheest", Kind::Refused, "there is nothing called \"cheest\" (did you mean chest?)"},
      {"spawn chest 5000 5000", Kind::Refused, "there is no ground"},
      {"list animals", Kind::Error, "there is no kind \"animals\""},
      {"help fly", Kind::Refused, "there is no command \"fly\""},
      {"save a.b", Kind::Error, "\"a.b\" is not a save name"},
      {"save ../up", Kind::Error, "is not a save name"},
      {"load nothing_saved", Kind::Refused, "there is no save \"nothing_saved\""},
      {"where am I", Kind::Error, "usage: where"},
      {"hit Oak", Kind::Error, "usage: hit ID N"},
      {"hit Oak many", Kind::Error, "N must be a whole number"},
      {"hit Oak 0", Kind::Error, "N must be from 1"},
      {"hit Oka 5", Kind::Refused, "nothing called \"Oka\" can be hit here (did you mean Oak?)"},
      {"kill now", Kind::Error, "usage: kill"},
      {"god mode", Kind::Error, "usage: god"},
      {"craft", Kind::Error, "usage: craft RECIPE"},
      {"craft plonk", Kind::Refused, "there is nothing called \"plonk\" (did you mean plank?)"},
      {"craft plank", Kind::Refused, "cannot make plank: 1 wood (has 0)"},
      {"craft hoe", Kind::Refused, "hoe is not crafted here: the categories here (Building, Farming) do not list it"},
      {"craft sword", Kind::Refused, "sword has not been learned yet"},
      {"craft soil 2", Kind::Error, "usage: craft RECIPE"},
      {"build workbench 1", Kind::Error, "usage: build ID X Z [ANGLE]"},
      {"build workbench 1 2 west", Kind::Error, "ANGLE must be a number"},
      {"build plank 1 2", Kind::Refused, "plank is not built but crafted: craft plank"},
      {"build workbench -6 0", Kind::Refused, "cannot make workbench: 4 plank (has 0), 2 stone (has 0)"},
      {"build soil 5000 5000", Kind::Refused, "there is no ground at x 5000 z 5000"},
      {"screenshot shot.png", Kind::Refused, "nothing is drawn without a window"},
  };
  // A full copy, compared after every line. No frame runs inside the loop, so the clock cannot
  // move and any difference comes from the command.
  const PlayerData before = *PlayerData::Get();
  // Objects in the scene are counted apart from the save data, so one left behind without a record
  // is noticed too.
  const size_t items = Item::GetAll().size(), constructions = Construction::GetAll().size(),
               plants = Plant::GetAll().size();
  const glm::vec3 at = Pos();
  for (const auto& c : cases) {
    const ConsoleAnswer answer = Run(c.line);
    EXPECT_EQ(answer.kind, c.kind) << c.line << " -> " << answer.text;
    // Only a part of the answer is compared, so a case can name the telling words and leave out
    // long lists.
    EXPECT_NE(answer.text.find(c.says), std::string::npos) << c.line << " -> " << answer.text;
    EXPECT_TRUE(*PlayerData::Get() == before) << c.line << " changed the save data";
  }
  EXPECT_EQ(Item::GetAll().size(), items);
  EXPECT_EQ(Construction::GetAll().size(), constructions);
  EXPECT_EQ(Plant::GetAll().size(), plants);
  EXPECT_LT(glm::distance(Pos(), at), 0.01f);
  EXPECT_TRUE(saves.files.empty());
  // Neither the refused load nor the misworded sleep may have begun a change of scene.
  EXPECT_FALSE(TheGame::Get()->scene_transition);
}

TEST_F(ConsoleFarm, CraftAndBuildAsTheCraftButtonAndBuildModeDo) {
  PlayerCharacterInventory& inventory = *player->Inventory();
  const PlayerCharacterCraft& craft = *player->Crafting();
  // One wood pays for one making of plank, which yields 2.
  Run("give wood 1");
  EXPECT_EQ(Run("craft plank").text, "making 2 plank (1 s of work; walking away cancels it)");
  // Refused because work is under way, before the materials are looked at.
  EXPECT_EQ(Run("craft plank").text, "the player is still making plank");
  // Enough frames for the 1 s of work to finish; the planks are counted only after that.
  Frames(55);
  EXPECT_EQ(inventory.CountItem(ItemData::Get("plank")), 2);
  EXPECT_EQ(inventory.CountItem(ItemData::Get("wood")), 0);

  // With the 2 planks just made this gives the 4 planks and 2 stone a workbench costs.
  Run("give plank 2");
  Run("give stone 2");
  // With the wood in hand, energy is the only thing lacking, so the refusal names it alone.
  Run("give wood 1");
  Run("attr energy 0.5");
  EXPECT_EQ(Run("craft plank").text, "cannot make plank: energy 1 (has 0.5)");
  // Energy is put back so that the making below is not held up by it.
  Run("attr energy 50");
  const ConsoleAnswer building = Run("build workbench -6.2 0.2 90");
  ASSERT_EQ(building.kind, Kind::Ok) << building.text;
  EXPECT_EQ(building.text, "building workbench at x -6.2 y 0.0 z 0.2 (3 s of work; walking away cancels it)");
  // Covers the 3 s of building; build mode must be over before the newest construction is looked
  // at.
  Frames(155);
  ASSERT_FALSE(craft.IsBuildMode());
  // New constructions are added at the end, so the last one is the workbench.
  const Construction* bench = Construction::GetAll().back();
  EXPECT_EQ(bench->data->id, "workbench");
  EXPECT_TRUE(bench->IsBuilt());
  EXPECT_LT(glm::distance(bench->GetPosition(), glm::vec3(-6.2f, 0.0f, 0.2f)), 0.05f);
  // All 4 planks were spent, which leaves none to blur the later counts.
  EXPECT_EQ(inventory.CountItem(ItemData::Get("plank")), 0);

  // Spots that fail the tests of placement, with build mode's reason; the preview goes again.
  Run("give plank 4");
  Run("give stone 2");
  // The materials are paid for again first, so only the place can be the reason for a refusal, and
  // the count is taken before the attempts.
  const size_t constructions = Construction::GetAll().size();
  // Only 0.2 from the first workbench along z, so the two would overlap.
  const ConsoleAnswer taken = Run("build workbench -6.2 0.4");
  EXPECT_EQ(taken.text.rfind("workbench cannot stand at x -6.2 y 0.9 z 0.4: something is in the way", 0), 0u)
      << "on the first workbench";
  // The answer gives the place after snapping: -1.4 becomes -1.0 and -2.6 becomes -3.0.
  EXPECT_EQ(Run("build soil -1.4 -2.6").text, "soil cannot stand at x -1.0 y 0.9 z -3.0: something is in the way")
      << "on the well";
  // The count is taken a frame later, when the previews are gone. The 4 planks still held show
  // that a refused building costs nothing.
  Frames(1);
  EXPECT_EQ(Construction::GetAll().size(), constructions);
  EXPECT_FALSE(craft.IsBuildMode());
  EXPECT_EQ(inventory.CountItem(ItemData::Get("plank")), 4);

  // The same command was refused on the open farm, where the categories were only Building and
  // Farming; standing by the workbench makes the difference.
  EXPECT_EQ(Run("craft hoe").text, "making 1 hoe (2 s of work; walking away cancels it)") << "at the new workbench";
  // One piece of work at a time, whatever the recipe: the answer names the hoe, not the fence
  // post.
  EXPECT_EQ(Run("craft fence_post").text, "the player is still making hoe");
}

TEST_F(ConsoleFarm, GainingSpillsIntoTheBagThenOntoTheGround) {
  PlayerCharacterInventory& inventory = *player->Inventory();
  ASSERT_EQ(Run("give backpack").kind, Kind::Ok);
  // Equipping goes by slot, so the slot is looked up after the backpack has been given.
  const int slot = inventory.GetInventoryData()->GetFirstItemSlot("backpack", 1);
  inventory.EquipItem(slot);
  // The bag's inventory exists once the backpack is worn, and the spill below needs it.
  ASSERT_NE(inventory.GetBagData(), nullptr) << "a bag of 10 slots";
  // Counted just before the stones are given, so the difference is the number of piles.
  const size_t items = Item::GetAll().size();

  // 7 free slots of 50 stones, then 10 in the bag, and the last 149 at the feet, in piles of 50.
  const ConsoleAnswer answer = Run("give stone 999");
  EXPECT_EQ(answer.text, "gave 999 stone: 350 in the inventory, 500 in the bag, 149 on the ground at the feet, for want of room");
  const ItemData* stone = ItemData::Get("stone");
  EXPECT_EQ(inventory.GetInventoryData()->CountItem("stone"), 350);
  EXPECT_EQ(inventory.GetBagData()->CountItem("stone"), 500);
  // 149 makes piles of 50, 50 and 49, and the last one made holds the rest.
  ASSERT_EQ(Item::GetAll().size(), items + 3);
  const Item* pile = Item::GetAll().back();
  EXPECT_EQ(pile->data, stone);
  EXPECT_EQ(pile->quantity, 49);
  EXPECT_LT(glm::distance(pile->GetPosition(), Pos()), 1.0f);
  ASSERT_NE(pile->SaveData(), nullptr) << "the pile is saved like any dropped item";

  // The inventory's 350 go first and 250 come from the bag's 500, which leaves 250 there.
  EXPECT_EQ(Run("take stone 600").text, "took 600 stone, 250 left") << "the inventory first, then the bag";
  EXPECT_EQ(inventory.GetInventoryData()->CountItem("stone"), 0);
  EXPECT_EQ(inventory.GetBagData()->CountItem("stone"), 250);
  // The backpack is equipped and no longer in a slot, so taking has to look at the equipment as
  // well.
  EXPECT_EQ(Run("take backpack").text, "took 1 backpack, 0 left") << "worn things are taken too";
}

TEST_F(ConsoleFarm, TheGamesBoundsHold) {
  PlayerCharacterData& me = *player->Data();
  EXPECT_EQ(Run("gold 30").text, "gold 0 -> 30");
  // Gold is added to, with a negative number to take away, and it stops at 0: 30 - 50 gives 0, not
  // -20.
  EXPECT_EQ(Run("gold -50").text, "gold 30 -> 0 (there were only 30)");
  EXPECT_EQ(me.gold, 0);
  // Unlike gold, an attribute is set to the value. 250 is cut to the top of 100, and the name may
  // be in any case.
  EXPECT_EQ(Run("attr Health 250").text, "health 100 -> 100 (kept within 0 to 100)");
  EXPECT_EQ(Run("attr attribute_hunger 42.5").text, "hunger 100 -> 42.5") << "by content id too";
  EXPECT_FLOAT_EQ(me.GetAttributeValue(AttributeType::Hunger), 42.5f);
  EXPECT_EQ(Run("attr thirst -3").text, "thirst 100 -> 0 (kept within 0 to 100)");
  EXPECT_EQ(Run("time 18:45").text, "the time is 18:45 on day 1");
  // The clock is kept in hours, so 18:45 is 18 + 45/60 = 18.75.
  EXPECT_FLOAT_EQ(PlayerData::Get()->day_time, 18.75f);
}

TEST_F(ConsoleFarm, TeleportAndSpawnUseTheGround) {
  const ConsoleAnswer tp = Run("tp 1.5 -3");
  ASSERT_EQ(tp.kind, Kind::Ok) << tp.text;
  // Frames pass before the check so that movement and ground contact have had their chance to
  // shift the player.
  Frames(10);
  // The command gives only X and Z, so the distance is measured flat and the height is checked
  // apart.
  EXPECT_LT(glm::distance(glm::vec2(Pos().x, Pos().z), glm::vec2(1.5f, -3.0f)), 0.05f) << "and it stays there";
  EXPECT_NEAR(Pos().y, 0.0f, 0.1f) << "on the ground";
  // The minutes are left out of the comparison, as the clock has been running since the farm
  // opened.
  EXPECT_EQ(Run("where").text.rfind("x 1.5 y 0.0 z -3.0 in Farm, day 1, 6:", 0), 0u);

  // In front of the player, wherever it faces: 2 units along its facing.
  const glm::vec3 ahead = Pos() + player->GetFacing() * 2.0f;
  // Counted beforehand, since the farm may start with constructions of its own.
  const size_t built = PlayerData::Get()->built_constructions.size();
  ASSERT_EQ(Run("spawn chest").kind, Kind::Ok);
  // The chest is entered in the save data as well as in the scene.
  ASSERT_EQ(PlayerData::Get()->built_constructions.size(), built + 1);
  const Construction* chest = Construction::GetAll().back();
  EXPECT_EQ(chest->data->id, "chest");
  EXPECT_LT(glm::distance(chest->GetPosition(), ahead), 0.1f);

  ASSERT_EQ(Run("spawn carrot_plant 4 -6").kind, Kind::Ok);
  // A new farm has no sowed plants, so the only record is the one just spawned.
  EXPECT_EQ(PlayerData::Get()->sowed_plants.size(), 1u);
  EXPECT_LT(glm::distance(Plant::GetAll().back()->GetPosition(), glm::vec3(4, 0, -6)), 0.1f);
  const ConsoleAnswer apple = Run("spawn apple 3 -6");
  ASSERT_EQ(apple.kind, Kind::Ok);
  const Item* made = Item::GetAll().back();
  EXPECT_EQ(made->quantity, 1) << "a pile of one";
  // The uid in the answer is that of the very item now in the scene.
  EXPECT_NE(apple.text.find("(uid " + made->GetUID() + ")"), std::string::npos) << apple.text;
}

TEST_F(ConsoleFarm, SaveAndLoadAsTheMenusDo) {
  // The quotes keep the space in the name, and the save is found under that same name.
  EXPECT_EQ(Run("save \"first day\"").text.rfind("saved as \"first day\" (day 1, 6:", 0), 0u);
  ASSERT_TRUE(saves.files.count("first day"));
  EXPECT_EQ(saves.last_save, "first day");
  // Changed after saving, so that loading has something to undo.
  Run("gold 500");
  // The answer comes before the load is done; the old game is still there until the fade ends.
  EXPECT_EQ(Run("load \"first day\"").text.rfind("loading \"first day\" (day 1, 6:", 0), 0u);
  EXPECT_EQ(Run("sleep").text, "the game is already changing scene or day") << "no second change meanwhile";
  Frames(70);  // the fade, a second, then the scene again
  // The data is fetched anew after loading and must not be kept from before.
  ASSERT_NE(PlayerData::Get(), nullptr);
  // The 500 gold is gone: the state is that of the save, not of the game that was left.
  EXPECT_EQ(PlayerData::Get()->GetPlayerCharacter(0)->gold, 0);
  EXPECT_FALSE(TheGame::Get()->scene_transition);
}

TEST_F(ConsoleFarm, SleepIsTheHouseDoorsSleep) {
  ASSERT_EQ(Run("sleep").text, "sleeping till the next morning");
  // The answer comes at once, but the day changes only during the transition, so the day is read
  // after the frames below.
  EXPECT_TRUE(TheGame::Get()->scene_transition);
  Frames(80);
  EXPECT_EQ(PlayerData::Get()->day, 2);
  // The clock may have run on a little since waking, hence the tolerance.
  EXPECT_NEAR(PlayerData::Get()->day_time, TheGame::Settings().start_day_time, 0.1f);
}

TEST_F(ConsoleFarm, HitGodAndKill) {
  EXPECT_EQ(Run("hit oak 10").text, "Oak at x -13.5 y 0.0 z -0.5 took 10 damage: hp 30 -> 20 of 30")
      << "the nearest oak, named in any case";
  EXPECT_EQ(Run("hit FarmOak0003 1").kind, Kind::Refused) << "by kind or content id, not by uid";
  // The first hit left 20, so 25 is enough to break the tree.
  EXPECT_EQ(Run("hit Oak 25").text, "Oak at x -13.5 y 0.0 z -0.5 took 25 damage and broke");
  // The broken oak no longer counts as the nearest, and the next still has its full 30.
  EXPECT_NE(Run("hit Oak 1").text.find("took 1 damage: hp 30 -> 29 of 30"), std::string::npos)
      << "the next oak along";
  // The removal is recorded under the tree's uid, which also shows which oak was the nearest.
  EXPECT_TRUE(PlayerData::Get()->IsObjectRemoved("FarmOak0003"));
  EXPECT_EQ(Run("hit carrot_plant 1").kind, Kind::Refused) << "no carrots on a new farm";

  EXPECT_EQ(Run("hit player 30").text, "the player took 30 damage through 0 armour: health 100 -> 70");
  EXPECT_EQ(Run("god").text, "god mode on: the player takes no damage");
  // The hit is still answered with its 30 damage, but health stays at 70.
  EXPECT_EQ(Run("hit player 30").text, "the player took 30 damage through 0 armour: health 70 -> 70 (god mode)");
  EXPECT_EQ(Run("god").text, "god mode off: the player can be hurt");

  EXPECT_EQ(Run("kill").text, "the player died; the game is over in 2 seconds");
  // The player is dead at once, with no frame in between; only the end of the game waits.
  EXPECT_TRUE(player->IsDead());
  EXPECT_FLOAT_EQ(player->Data()->GetAttributeValue(AttributeType::Health), 0.0f) << "as with no health";
  EXPECT_EQ(Run("kill").text, "the player is dead already");
  // A dead player cannot be hit, so this is refused and not reported as damage.
  EXPECT_EQ(Run("hit player 5").kind, Kind::Refused);
}

TEST_F(ConsoleFarm, ReplayLinesRunOnTheirFrameAndAnswerOnce) {
  // The capture has to stand before the lines run, as their answers go to the log.
  engine::LogCapture log;
  // Queued on the input, unlike Run, which carries a line out on the spot.
  input.RunCommand("gold 7");
  input.RunCommand("gold 1");
  EXPECT_EQ(player->Data()->gold, 0) << "not before their frame";
  // One frame runs both lines in the order they were queued: 0 + 7 = 7, then 7 + 1 = 8.
  Frames(1);
  EXPECT_FALSE(TheConsole::IsOpen()) << "the console need not be open";
  EXPECT_EQ(player->Data()->gold, 8);
  EXPECT_EQ(log.Count("console: gold 7 -> ok: gold 0 -> 7"), 1u);
  EXPECT_EQ(log.Count("console: gold 1 -> ok: gold 7 -> 8"), 1u);
  ASSERT_GE(Console::Answers().size(), 2u);
  // The newest answer is at the back, written with its command.
  EXPECT_EQ(Console::Answers().back(), "gold 1 -> ok: gold 7 -> 8");
  // More answers than are kept: the list stops at its limit, so a long session does not make it
  // grow.
  for (int i = 0; i < 20; ++i) Run("where");
  EXPECT_EQ(Console::Answers().size(), Console::kKeptAnswers);
}

}  // namespace
}  // namespace tw
