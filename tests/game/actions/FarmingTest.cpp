// Farming on the bundled farm with its player: hoeing soil in front of the body and taking it
// back, sowing on soil only, watering with the can, the carrot growing over the days, and
// harvesting it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/actions/ActionHarvest.h"
#include "game/actions/ActionWaterPlant.h"
#include "game/content/AttributeType.h"
#include "game/content/ItemData.h"
#include "game/content/PlantData.h"
#include "game/core/PlayerData.h"
#include "game/core/TheGame.h"
#include "engine/anim/Animator.h"
#include "game/player/PlayerCharacterAnim.h"
#include "game/inventory/InventoryData.h"
#include "game/player/PlayerCharacterAttribute.h"
#include "game/player/PlayerCharacterCraft.h"
#include "game/player/PlayerCharacterHoe.h"
#include "game/player/PlayerCharacterInventory.h"
#include "game/ui/ActionSelector.h"
#include "game/ui/ActionSelectorButton.h"
#include "game/world/Buildable.h"
#include "game/world/Construction.h"
#include "game/world/Plant.h"
#include "game/world/Selectable.h"
#include "game/world/Soil.h"
#include "tests/game/player/FarmWalkFixture.h"

namespace tw {
namespace {

// Works the soil of the real farm with the bundled tools and checks each step in the world, in the
// save data and in what it cost in energy and wear. SetUp() opens the farm and finds the hoe
// component; tools are then taken from the bag with Equip(). HoeAhead() and SowAhead() act on the
// spot in front of the body and run enough frames for the action to finish, because a body that is
// still busy refuses the next one. Growth is driven by raising the day in the save data by hand.
struct FarmingTest : test::FarmWalkFixture {
  PlayerCharacterInventory* inventory = nullptr;
  PlayerCharacterHoe* hoe = nullptr;

  void SetUp() override {
    ASSERT_TRUE(OpenFarm());
    Frames(5);
    inventory = player->Inventory();
    hoe = player->GetComponent<PlayerCharacterHoe>();
    ASSERT_NE(hoe, nullptr);
  }
  // Looks in the bag alone, so asking for the tool already in hand fails the test. Returning at
  // the first match also ends the walk over the map before equipping can change it.
  void Equip(const std::string& item_id) {
    InventoryData& main = *inventory->GetInventoryData();
    for (const auto& [slot, stack] : main.items)
      if (stack.item_id == item_id) return inventory->EquipItem(slot);
    FAIL() << item_id << " not in the inventory";
  }
  // Null with an empty hand. What it points to is the live record, so tests copy the durability
  // out before they act.
  const InventoryItemData* Hand() { return player->GetEquipData()->GetEquippedItem(EquipSlot::Hand); }
  float Energy() const { return player->Attributes()->GetAttributeValue(AttributeType::Energy); }
  // Moves with the body, so a test that looks at the same tile later keeps the result in a
  // variable first.
  glm::vec3 Ahead() const { return player->GetPosition() + player->GetFacing(); }
  static Construction* SoilNear(glm::vec3 pos) {
    // Looks at the nearest construction alone: if that is something other than soil the answer is
    // null, even with soil a little further off.
    Construction* found = Construction::GetNearest(pos, 0.8f);
    return found && found->data && found->data->id == "soil" ? found : nullptr;
  }
  // Sows as the seed's "Sow" does, through placement, on the spot ahead: the plant, or null where
  // it cannot stand (the preview is dropped). A build holds the body for a second after it.
  Plant* SowAhead(const PlantData* plant, int stage) {
    PlayerCharacterCraft* craft = player->Crafting();
    Plant* made = nullptr;
    // The callback writes to a local variable, which is read right after StartCraftBuilding(). It
    // works because placing happens within that call; a refused spot leaves the variable null, and
    // the preview still has to be cancelled.
    craft->CraftPlantBuildMode(plant, stage, false, [&made](Buildable* built) { made = built->GetComponent<Plant>(); });
    craft->StartCraftBuilding(Ahead());
    if (!made) craft->CancelBuilding();
    Frames(55);
    return made;
  }
  // Hoes the spot ahead and waits out the progress ring.
  void HoeAhead() {
    // Goes on running frames even if the hoeing was refused, so tests can use it to show that
    // nothing happens.
    hoe->HoeGround(Ahead());
    Frames(50);
  }
  template <class A>
  const A& Action(const std::string& id) {
    const A* action = dynamic_cast<const A*>(ContentLibrary::Get().Find(id));
    // EXPECT and not ASSERT, since gtest's ASSERT can only be used in functions that return
    // nothing.
    EXPECT_NE(action, nullptr) << id;
    return *action;
  }
};

TEST_F(FarmingTest, HoeingMakesSoilAheadAndHoeingItAgainTakesItBack) {
  EXPECT_FALSE(hoe->CanHoe()) << "the hoe is still in the bag";
  Equip("hoe");
  ASSERT_TRUE(hoe->CanHoe());
  // Energy and durability are noted before the first hoeing, so later checks compare with the
  // untouched values.
  const float energy = Energy();
  const float durability = Hand()->durability;
  const glm::vec3 spot = Ahead();
  HoeAhead();
  Construction* soil = SoilNear(spot);
  ASSERT_NE(soil, nullptr);
  EXPECT_TRUE(soil->IsBuilt());
  ASSERT_NE(soil->SaveData(), nullptr) << "real soil is saved";
  EXPECT_NE(soil->GetComponent<Soil>(), nullptr);
  // Hoeing costs one point of energy; the tolerance leaves room for what drains away while the
  // frames run.
  EXPECT_NEAR(Energy(), energy - 1.0f, 0.05f);

  // The same spot again, this time through the walk-up variant. Over both hoeings the tool loses
  // one point in all, so the wear belongs to this call and the plain HoeGround() before it cost
  // none.
  hoe->HoeGroundAuto(spot);
  Frames(50);
  EXPECT_EQ(SoilNear(spot), nullptr) << "bare soil goes back to ground";
  EXPECT_TRUE(PlayerData::Get()->built_constructions.empty());
  EXPECT_FLOAT_EQ(Hand()->durability, durability - 1.0f) << "the walk-up hoeing wears the tool";

  // Takes away far more than the body can have, so too little energy is left whatever it was. The
  // hoe is still in hand, which leaves tiredness as the reason for the refusal.
  player->Attributes()->AddAttribute(AttributeType::Energy, -1000.0f);
  EXPECT_FALSE(hoe->CanHoe());
  HoeAhead();
  EXPECT_EQ(SoilNear(spot), nullptr) << "too tired";
}

TEST_F(FarmingTest, SeedsAreSownOnSoilOnlyAndSoilUnderAPlantStays) {
  const PlantData* carrot = PlantData::Get("carrot_plant");
  ASSERT_NE(carrot, nullptr);
  auto sow = [this](const PlantData* plant, int stage) { return SowAhead(plant, stage); };
  // The count is taken before anything is sown, so the checks below speak of the plants added and
  // not of the farm's own.
  const size_t scene_plants = Plant::GetAll().size();  // the farm's apple trees
  EXPECT_EQ(sow(carrot, 0), nullptr) << "untilled ground";
  Frames(1);
  EXPECT_EQ(Plant::GetAll().size(), scene_plants) << "the preview is gone";

  Equip("hoe");
  const glm::vec3 spot = Ahead();
  HoeAhead();
  ASSERT_NE(SoilNear(spot), nullptr);
  Plant* plant = sow(carrot, 0);
  ASSERT_NE(plant, nullptr);
  EXPECT_TRUE(plant->IsBuilt());
  // The plant must be tied to the very soil it stands on, because watering and the rule that
  // protects its tile go through that link.
  EXPECT_EQ(plant->soil.Get(), SoilNear(spot)->GetComponent<Soil>());
  EXPECT_NE(plant->SaveData(), nullptr);
  // Sowing a second time on the same tile is refused by the plant already there, though the soil
  // itself is still good.
  EXPECT_EQ(sow(carrot, 0), nullptr) << "one plant to a tile";

  // The same stroke that turned bare soil back to ground in the test above must now leave both the
  // soil and the plant alone.
  HoeAhead();
  EXPECT_NE(SoilNear(spot), nullptr) << "a plant keeps its soil from the hoe";
  EXPECT_EQ(Plant::GetAll().size(), scene_plants + 1);
}

TEST_F(FarmingTest, WateredCarrotsGrowDayByDayAndAreHarvestedRipe) {
  PlayerData& save = *PlayerData::Get();
  Equip("hoe");
  HoeAhead();
  // From here the plant is known by its id and looked up again after each step, so no pointer is
  // held across growth or harvest.
  const std::string uid = SowAhead(PlantData::Get("carrot_plant"), 0)->GetUID();
  const auto& water = Action<ActionWaterPlant>("action_water_plant");
  Selectable* target = Plant::GetByUID(uid)->GetSelectable();
  EXPECT_FALSE(water.CanDoAction(player, target)) << "the hoe is no watering can";
  Equip("watering_can");
  ASSERT_TRUE(water.CanDoAction(player, target));
  const float can = Hand()->durability;
  const float energy = Energy();
  water.DoAction(player, target);
  Frames(60);
  // Watering has to show on the plant and on the soil below it, and costs one point of the can's
  // durability and one of energy.
  EXPECT_TRUE(Plant::GetByUID(uid)->HasWater());
  EXPECT_TRUE(Plant::GetByUID(uid)->soil->IsWatered());
  EXPECT_FLOAT_EQ(Hand()->durability, can - 1.0f);
  EXPECT_NEAR(Energy(), energy - 1.0f, 0.05f);

  // The carrot is sown at stage 0 and watered, so the first new day makes it stage 1. It is then
  // dry and gets water again for stage 2. Without the watering at the end of each round the next
  // day would have nothing to grow on.
  for (int stage = 1; stage <= 2; ++stage) {
    save.day += 1;
    Frames(2);
    ASSERT_EQ(save.GetSowedPlant(uid)->growth_stage, stage);
    Plant* grown = Plant::GetByUID(uid);
    ASSERT_NE(grown, nullptr);
    EXPECT_FALSE(grown->HasWater()) << "each stage uses the water up";
    water.DoAction(player, grown->GetSelectable());
    Frames(60);
  }
  Plant* ripe = Plant::GetByUID(uid);
  ASSERT_TRUE(ripe->HasFruit()) << "a ripe carrot is ready at once";
  const auto& harvest = Action<ActionHarvest>("action_harvest");
  ASSERT_TRUE(harvest.CanDoAction(player, ripe->GetSelectable()));
  // Counted just before the harvest, so any carrots already in the bag do not matter.
  const int carrots = inventory->CountItem(ItemData::Get("carrot"));
  harvest.DoAction(player, ripe->GetSelectable());
  Frames(40);
  EXPECT_EQ(inventory->CountItem(ItemData::Get("carrot")), carrots + 1);
  // The carrot is gone from the world and from the save data as well; a record left behind could
  // bring it back on the next load.
  EXPECT_EQ(Plant::GetByUID(uid), nullptr) << "pulled up";
  EXPECT_EQ(save.GetSowedPlant(uid), nullptr);
}

// Cutting back undoes the plant's growth, so nothing picks it for the player: a ripe wheat
// without fruit, used with no watering can in hand, stays ripe and offers it in its menu.
TEST_F(FarmingTest, ARipeWheatWithoutFruitOffersCuttingBackAndKeepsItsGrowth) {
  PlayerData& save = *PlayerData::Get();
  // Placed directly at stage 2, skipping the hoeing and the days, because just the choice offered
  // at that stage matters here.
  Plant* wheat = Plant::Create(PlantData::Get("wheat_plant"), Ahead(), 2);
  ASSERT_NE(wheat, nullptr);
  const std::string uid = wheat->GetUID();
  Frames(1);
  ASSERT_FALSE(wheat->HasFruit()) << "just ripened";
  // A plain use must change nothing by itself; the growth stage is checked in the world and in the
  // save, which have to agree.
  wheat->GetSelectable()->Use(player, wheat->GetPosition());
  Frames(40);
  ASSERT_NE(Plant::GetByUID(uid), nullptr);
  EXPECT_EQ(Plant::GetByUID(uid)->growth_stage, 2);
  EXPECT_EQ(save.GetSowedPlant(uid)->growth_stage, 2);

  ActionSelector* menu = ActionSelector::Get(player->player_id);
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->IsVisible());
  // With a single choice in the menu, the first slot is sure to hold the one wanted, and its title
  // is checked before it is clicked.
  ASSERT_EQ(menu->CountButtons(), 1);
  ActionSelectorButton& cut = *menu->GetButton(menu->slots[0].Get());
  EXPECT_EQ(cut.title->text, "Cut back");
  menu->OnClick(&cut);
  Frames(40);
  EXPECT_EQ(save.GetSowedPlant(uid)->growth_stage, 0) << "chosen, it cuts back";
  ASSERT_NE(Plant::GetByUID(uid), nullptr);
  EXPECT_EQ(Plant::GetByUID(uid)->growth_stage, 0);
}

TEST_F(FarmingTest, ACancelledHoeingMakesNoSoilButStaysPaidFor) {
  Equip("hoe");
  const float energy = Energy();
  const float durability = Hand()->durability;
  const glm::vec3 spot = Ahead();
  hoe->HoeGroundAuto(spot);
  // Ten frames in, the hoeing has been paid for but is not finished. The 50 frames after the
  // cancel are as many as HoeAhead() waits, enough for soil to appear if the work were still going
  // on.
  Frames(10);
  player->CancelAction();  // what walking off does
  Frames(50);
  EXPECT_EQ(SoilNear(spot), nullptr);
  EXPECT_NEAR(Energy(), energy - 1.0f, 0.05f);
  EXPECT_FLOAT_EQ(Hand()->durability, durability - 1.0f);
}

// A timed action refused because the body is busy never starts, so it costs nothing: no
// energy, no wear, no water poured out, and none of its work is done.
TEST_F(FarmingTest, AnActionRefusedWhileTheBodyIsBusyCostsNothing) {
  Plant* carrot = Plant::Create(PlantData::Get("carrot_plant"), Ahead() + glm::vec3(0.0f, 0.0f, 0.5f), 0);
  ASSERT_NE(carrot, nullptr);
  Frames(1);
  const glm::vec3 spot = Ahead();
  const auto& water = Action<ActionWaterPlant>("action_water_plant");
  // One row for each way of starting the work. The plain call also has its result checked; the
  // other two show a refusal by leaving energy and durability as they were.
  struct Case {
    const char* name;
    const char* tool;
    std::function<void()> act;
  } cases[] = {
      {"hoeing", "hoe", [&] { EXPECT_FALSE(hoe->HoeGround(spot)); }},
      {"hoeing on arrival", "hoe", [&] { hoe->HoeGroundAuto(spot); }},
      {"watering", "watering_can", [&] { water.DoAction(player, carrot->GetSelectable()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The two hoeing rows share a tool. It is no longer in the bag for the second one, so calling
    // Equip() again would fail.
    if (!Hand() || Hand()->item_id != c.tool) Equip(c.tool);
    // Half a second of an action that does nothing: enough to make the body busy for the call that
    // follows.
    player->TriggerAction(0.5f, {});  // busy
    const float energy = Energy();
    const float durability = Hand()->durability;
    c.act();
    // Compared exactly, without a tolerance, because no frame has run since the values were read.
    EXPECT_EQ(Energy(), energy);
    ASSERT_NE(Hand(), nullptr);
    EXPECT_EQ(Hand()->durability, durability);
    // Outlasts the busy time, so the next row starts with a free body, and gives work begun by
    // mistake the time to show in the checks after the loop.
    Frames(60);
  }
  EXPECT_EQ(SoilNear(spot), nullptr);
  EXPECT_FALSE(carrot->HasWater());
}

TEST_F(FarmingTest, TheBodyAnimatesTheHoeAndFreezesInTheMenuPause) {
  PlayerCharacterAnim* anim = player->Animation();
  ASSERT_NE(anim, nullptr);
  engine::Animator* animator = anim->animator.Get();
  ASSERT_NE(animator, nullptr);
  Equip("hoe");
  hoe->HoeGround(Ahead());
  // Read before any frame runs, because the animator uses the trigger up when it starts the clip a
  // moment later.
  EXPECT_TRUE(animator->IsTriggerSet("Hoe"));
  Frames(5);
  EXPECT_TRUE(animator->IsPlaying("hoe"));
  EXPECT_FALSE(animator->GetBool("Move"));
  EXPECT_FLOAT_EQ(animator->GetFloat("MoveZ"), 1.0f) << "standing still reads as straight ahead";

  TheGame::Get()->Pause();
  Frames(1);
  // Pausing switches the whole animator off in the next frame, holding the body in the middle of
  // its move, and unpausing switches it on again.
  EXPECT_FALSE(animator->IsEnabled()) << "the menu pause holds the pose";
  TheGame::Get()->Unpause();
  Frames(1);
  EXPECT_TRUE(animator->IsEnabled());
}

}  // namespace
}  // namespace tw
