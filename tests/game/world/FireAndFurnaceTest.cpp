// The farm's fire pit and a built furnace: fuel burning down and kept, rounded, across a scene
// change and a save; wood relighting a dead fire at once; cooking raw food on it, cancelled, and
// with the fire dying under it; the pit picked up as its kit; ore smelted into one pile, kept
// mid-smelt across a scene change and a save, and given back when the furnace is taken away
// mid-smelt.
#include <gtest/gtest.h>

#include <cmath>

#include "game/actions/ActionAddFuel.h"
#include "game/actions/ActionTake.h"
#include "game/actions/ActionCook.h"
#include "game/actions/ActionFurnace.h"
#include "game/content/AttributeType.h"
#include "game/player/PlayerCharacterAttribute.h"
#include "game/ui/ActionProgress.h"
#include "game/world/Firepit.h"
#include "game/world/Furnace.h"
#include "game/world/Selectable.h"
#include "tests/game/world/StationsFixture.h"

namespace tw {
namespace {

// Runs the two stations on the real farm through the same actions that the player's menus use, and
// moves time on by frames or game hours. Fuel, smelting load and smelting time are kept in the
// player's save under the station's uid, so a scene change destroys the component but not its
// state. Stations are therefore looked up again after every Reload or SaveAndLoad. Adding fuel and
// loading ore take effect within the call, while cooking starts a timed action that needs frames
// to finish.
struct FireAndFurnace : test::StationsFixture {
  // Looks the pit up on every call, so it stays right across reloads, and gives null once the pit
  // has been taken.
  Firepit* Fire() const { return ByUID<Firepit>(kFirePit); }
  // The group that the pit's Selectable carries only while it burns. Cooking depends on it, so it
  // has to come and go with the flames.
  const GroupData* Burning() const { return Fire()->fire_group; }
  float Energy() const { return player->Attributes()->GetAttributeValue(AttributeType::Energy); }
  // Beside the fire, within its use range.
  void StandByFire() { StandAt(Fire()->GetPosition() + glm::vec3(0.0f, 0.0f, -1.3f)); }
};

TEST_F(FireAndFurnace, TheFarmFireBurnsDownAndKeepsItsRoundedFuel) {
  Firepit* fire = Fire();
  ASSERT_NE(fire, nullptr);
  EXPECT_FALSE(fire->IsOn()) << "the farm's fire pit is laid cold: its start fuel is 0";
  EXPECT_FALSE(fire->GetSelectable()->HasGroup(Burning()));
  EXPECT_FALSE(fire->fire_fx->IsActiveSelf());
  EXPECT_FALSE(fire->fuel_model->IsActiveSelf());
  // No frame passes before the next checks: AddFuel itself switches on the flames and the wood.
  fire->AddFuel(5.0f);
  EXPECT_TRUE(fire->fire_fx->IsActiveSelf());
  EXPECT_TRUE(fire->fuel_model->IsActiveSelf());
  GameHours(2.0f);
  EXPECT_NEAR(Fire()->GetFuel(), 3.0f, 0.1f) << "one unit an hour";

  // The save holds whole units. A fire at 0.4 is stored as 0 and is out after the reload, 0.6 is
  // stored as 1 and comes back with more than it had, and 2.5 comes back as 2.
  struct Case {
    float fuel;
    int stored;
    bool lit_after_reload;
  } cases[] = {{0.4f, 0, false}, {0.6f, 1, true}, {2.5f, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fuel);
    Fire()->fuel = c.fuel;
    // The pit writes its fuel to the save in its own update, so a value set directly on the field
    // needs a frame to get there.
    Frames(2);
    EXPECT_EQ(CustomValue(Fire()->GetFireUID()), c.stored);
    Reload();
    ASSERT_NE(Fire(), nullptr);
    EXPECT_NEAR(Fire()->GetFuel(), static_cast<float>(c.stored), 0.01f) << "the stored fuel, not the start fuel";
    EXPECT_EQ(Fire()->IsOn(), c.lit_after_reload);
    EXPECT_EQ(Fire()->GetSelectable()->HasGroup(Burning()), c.lit_after_reload);
  }

  // One more hour, across a save to a file, and it is out: no flames, no wood, no cooking group.
  Fire()->fuel = 0.6f;
  // 0.6 is stored as 1, so after the load the fire has a full hour left and 1.1 hours see it out.
  Frames(2);
  SaveAndLoad();
  EXPECT_TRUE(Fire()->IsOn());
  GameHours(1.1f);
  EXPECT_FALSE(Fire()->IsOn());
  EXPECT_FALSE(Fire()->fire_fx->IsActiveSelf());
  EXPECT_FALSE(Fire()->fuel_model->IsActiveSelf());
  EXPECT_FALSE(Fire()->GetSelectable()->HasGroup(Burning()));
  EXPECT_EQ(CustomValue(Fire()->GetFireUID()), 0);
}

// Nothing here waits for a frame after the wood goes on: fuel, cooking group and saved value must
// all change inside DoAction, or the player would be refused the cooking just after lighting the
// fire.
TEST_F(FireAndFurnace, WoodOnADeadFireRelightsItAtOnce) {
  ASSERT_FALSE(Fire()->IsOn());
  StandByFire();
  const int wood = Put("wood", 3);
  const int meat = Put("raw_meat", 1);
  const auto& cook = Action<ActionCook>("action_cook_meat");
  EXPECT_FALSE(cook.CanDoAction(player, Cell(meat))) << "nothing to cook on";

  const auto& fuel = Action<ActionAddFuel>("action_add_fuel");
  ASSERT_TRUE(fuel.CanDoAction(player, Cell(wood))) << "a dead fire still takes wood";
  fuel.DoAction(player, Cell(wood));
  EXPECT_TRUE(Fire()->IsOn());
  EXPECT_FLOAT_EQ(Fire()->GetFuel(), Fire()->wood_add_fuel);
  EXPECT_EQ(Main().GetItem(wood)->quantity, 2) << "one log";
  EXPECT_TRUE(cook.CanDoAction(player, Cell(meat))) << "the cooking is there in the same frame";
  EXPECT_EQ(CustomValue(Fire()->GetFireUID()), 2);
}

// The raw meat and the energy are spent when the cooking ends, not when it starts. That is why
// both a cancelled attempt and one whose fire dies leave the counts at 2 raw and 1 cooked.
TEST_F(FireAndFurnace, RawFoodCooksOnTheFireUnlessCancelledOrTheFireDies) {
  Fire()->AddFuel(4.0f);
  StandByFire();
  const int meat = Put("raw_meat", 3);
  const auto& cook = Action<ActionCook>("action_cook_meat");
  ASSERT_TRUE(cook.CanDoAction(player, Cell(meat))) << "offered in the meat's own menu beside the fire";
  const float energy = Energy();

  // Chosen from the meat's menu: it cooks at the nearest fire.
  cook.DoAction(player, Cell(meat));
  EXPECT_TRUE(player->IsDoingAction());
  // The cooking time turned into frames, and five more so that rounding cannot leave it
  // unfinished.
  Frames(static_cast<int>(cook.duration / kDt) + 5);
  EXPECT_EQ(Count("raw_meat"), 2);
  EXPECT_EQ(Count("cooked_meat"), 1);
  EXPECT_NEAR(Energy(), energy - cook.energy, 0.2f);

  // Cancelled: the meat stays raw and nothing is spent.
  const float before_cancel = Energy();
  cook.DoAction(player, Cell(meat));
  Frames(10);
  player->CancelAction();
  // Waits out the full cooking time after the cancel, so a finish that was still pending would
  // show.
  Frames(static_cast<int>(cook.duration / kDt) + 5);
  EXPECT_EQ(Count("raw_meat"), 2);
  EXPECT_EQ(Count("cooked_meat"), 1);
  // Some energy drains away with time in any case, so the limit is half the cooking cost: the
  // drain stays under it, and a charge for the cooking would not.
  EXPECT_GT(Energy(), before_cancel - cook.energy * 0.5f) << "the energy drains by the hour, nothing more";

  // The last of the fuel burns away while the meat is on: it comes off raw.
  Fire()->fuel = 0.001f;
  // At one unit an hour, 0.001 lasts 3.6 game seconds. The fire is lit when the cooking starts and
  // dead before it ends, so a check at the start alone would not be enough.
  cook.DoAction(player, Cell(meat));
  Frames(static_cast<int>(cook.duration / kDt) + 5);
  EXPECT_FALSE(Fire()->IsOn());
  EXPECT_EQ(Count("raw_meat"), 2);
  EXPECT_EQ(Count("cooked_meat"), 1);
  EXPECT_GT(Energy(), before_cancel - cook.energy * 0.5f);
  EXPECT_FALSE(cook.CanDoAction(player, Cell(meat))) << "no more cooking on a dead fire";
}

TEST_F(FireAndFurnace, TheFirePitIsPickedUpAsItsKitAndStaysGone) {
  Selectable* pit = Fire()->GetSelectable();
  Action<ActionTake>("action_take").DoAction(player, pit);
  Frames(2);
  EXPECT_EQ(Fire(), nullptr);
  const int kit = Main().GetFirstItemSlot("fire_pit_kit", 99);
  ASSERT_GE(kit, 0);
  EXPECT_EQ(Main().GetItem(kit)->uid, kFirePit) << "the kit keeps the pit's uid";
  // The pit belongs to the scene and would be placed again by this load, if the save did not
  // remember that it was taken.
  Reload();
  EXPECT_EQ(Fire(), nullptr) << "a scene's pit once taken is gone for good";
  EXPECT_TRUE(Firepit::GetAll().empty());
}

TEST_F(FireAndFurnace, OreSmeltsIntoOnePileAndABusyFurnaceTakesNoMore) {
  const glm::vec3 at = player->GetPosition() + glm::vec3(2.5f, 0.0f, -1.0f);
  Furnace* furnace = Build<Furnace>("furnace", at);
  ASSERT_NE(furnace, nullptr);
  Frames(2);
  // Two separate stacks of different sizes, so the amounts show which one went in and that the
  // second was left alone.
  const int ore = Put("iron_ore", 5);
  const int more = Put("iron_ore", 7);
  const auto& smelt = Action<ActionFurnace>("action_smelt_iron");
  Selectable* select = furnace->GetSelectable();
  ASSERT_TRUE(smelt.CanDoAction(player, Cell(ore), select));
  smelt.DoAction(player, Cell(ore), select);
  EXPECT_FALSE(Main().HasItemIn(ore)) << "the whole stack goes in";
  EXPECT_TRUE(furnace->HasItem());
  EXPECT_EQ(furnace->current_quantity, 5);
  EXPECT_NE(furnace->progress.Get(), nullptr) << "a bar over the furnace";

  EXPECT_FALSE(smelt.CanDoAction(player, Cell(more), select)) << "busy";
  // DoAction is called although CanDoAction has just refused, because it must hold back by itself:
  // a second load would overwrite the first.
  smelt.DoAction(player, Cell(more), select);
  EXPECT_EQ(Main().GetItem(more)->quantity, 7) << "no ore is taken";

  GameHours(smelt.duration * 0.5f);
  EXPECT_TRUE(furnace->active_fx->IsActiveSelf());
  EXPECT_NEAR(furnace->progress->manual_value, 0.5f, 0.1f);
  EXPECT_TRUE(Piles("iron_bar").empty());
  // With the half already worked this makes 1.1 times the duration, just past the end.
  GameHours(smelt.duration * 0.6f);
  const auto bars = Piles("iron_bar");
  ASSERT_EQ(bars.size(), 1u) << "one pile";
  EXPECT_EQ(bars[0]->quantity, 5);
  EXPECT_LT(glm::distance(bars[0]->GetPosition(), furnace->GetSpawnPosition()), 0.8f);
  EXPECT_FALSE(furnace->HasItem());
  EXPECT_FALSE(furnace->active_fx->IsActiveSelf());
  EXPECT_EQ(furnace->progress.Get(), nullptr);
  EXPECT_TRUE(smelt.CanDoAction(player, Cell(more), select)) << "idle again";
  // A load left in the save would be put back into the furnace at the next scene change and smelt
  // a second time.
  EXPECT_FALSE(PlayerData::Get()->HasInventory(select->GetUID() + Furnace::kLoadSuffix)) << "no load left saved";
}

TEST_F(FireAndFurnace, ALoadMidSmeltOutlastsASceneChangeAndASave) {
  // Only the uid is kept, as the furnace built here does not survive the reload.
  const std::string uid = Build<Furnace>("furnace", player->GetPosition() + glm::vec3(2.5f, 0.0f, -1.0f))
                              ->GetSelectable()->GetUID();
  Frames(2);
  const int ore = Put("iron_ore", 4);
  Furnace* furnace = Furnace::GetAll().front();
  const auto& smelt = Action<ActionFurnace>("action_smelt_iron");
  smelt.DoAction(player, Cell(ore), furnace->GetSelectable());
  GameHours(smelt.duration * 0.4f);

  Reload();
  furnace = Construction::GetByUID(uid)->GetComponent<Furnace>();
  ASSERT_TRUE(furnace->HasItem()) << "the load is still in";
  EXPECT_EQ(furnace->current_quantity, 4);
  EXPECT_EQ(furnace->current_item, ItemData::Get("iron_bar"));
  // The timer counts up the time worked, and it has to come back together with the load.
  EXPECT_NEAR(furnace->timer, smelt.duration * 0.4f, 0.05f) << "the time worked, not afresh";
  EXPECT_NE(furnace->progress.Get(), nullptr);

  SaveAndLoad();
  furnace = Construction::GetByUID(uid)->GetComponent<Furnace>();
  ASSERT_TRUE(furnace->HasItem());
  // 0.4 before and 0.7 now make 1.1 durations. Had either load restarted the timer, 0.7 would not
  // be enough and no bars would lie there.
  GameHours(smelt.duration * 0.7f);
  const auto bars = Piles("iron_bar");
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0]->quantity, 4);
}

TEST_F(FireAndFurnace, AFurnaceTakenAwayMidSmeltGivesItsOreBack) {
  Furnace* furnace = Build<Furnace>("furnace", player->GetPosition() + glm::vec3(2.5f, 0.0f, -1.0f));
  Frames(2);
  const int ore = Put("iron_ore", 6);
  const auto& smelt = Action<ActionFurnace>("action_smelt_iron");
  smelt.DoAction(player, Cell(ore), furnace->GetSelectable());
  GameHours(smelt.duration * 0.5f);
  // Spawn point and uid are copied first, since the furnace is gone by the time they are compared.
  const glm::vec3 spawn = furnace->GetSpawnPosition();
  const std::string uid = furnace->GetSelectable()->GetUID();
  furnace->GetSelectable()->Destroy(0.0f);
  Frames(2);
  // What falls out is the ore that went in, not the bars it was to become, so the furnace has to
  // remember its input as well as its product.
  const auto ores = Piles("iron_ore");
  ASSERT_EQ(ores.size(), 1u) << "the ore falls out";
  EXPECT_EQ(ores[0]->quantity, 6);
  EXPECT_LT(glm::distance(ores[0]->GetPosition(), spawn), 0.8f);
  EXPECT_TRUE(Piles("iron_bar").empty());
  EXPECT_FALSE(PlayerData::Get()->HasInventory(uid + Furnace::kLoadSuffix));
  // Load and timer are separate entries under the uid, and both have to go with the furnace.
  EXPECT_FALSE(PlayerData::Get()->HasCustomValue(uid + Furnace::kTimerSuffix));
}

}  // namespace
}  // namespace tw
