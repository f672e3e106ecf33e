// The actions that break things, on cells of the bundled bar and equipment: sawing wood with
// the axe (a merge of two cells), digging with the shovel in hand (a treasure first, else a
// plant), breaking an object half a second after the choice wherever the player goes, and
// "Attack" in an object's menu.
#include <gtest/gtest.h>

#include "game/actions/ActionAttack.h"
#include "game/actions/ActionCut.h"
#include "game/actions/ActionDestroy.h"
#include "game/actions/ActionDig.h"
#include "game/content/AttributeData.h"
#include "game/player/PlayerCharacterCombat.h"
#include "game/world/Destructible.h"
#include "game/world/DigSpot.h"
#include "game/world/Item.h"
#include "game/world/Plant.h"
#include "game/world/Selectable.h"
#include "tests/game/ui/ItemPanelWorld.h"

namespace tw {
namespace {

// Calls the actions directly on inventory cells and world objects, without going through menus or
// clicks. The constructor sets up the item data and a player with an energy attribute and the
// combat component; each test then fills cells or places things and asks CanDoAction() before or
// instead of DoAction(). Timed actions are checked on both sides of their delay by letting game
// seconds pass. Things that may be destroyed are watched through a Ref, which turns false when its
// object is gone.
struct CombatActionsTest : test::ItemPanelWorld {
  GroupData& axes = Group("axes");
  ItemData& wood = Droppable("wood", 50);
  ItemData& plank = Basic("plank", 50);
  ItemData& axe = Tool("axe", EquipSlot::Hand, 50.0f);
  ItemData& shovel = Tool("shovel", EquipSlot::Hand, 50.0f);
  ItemData& coin = Droppable("coin", 99);
  AttributeData& energy = Keep<AttributeData>();

  CombatActionsTest() {
    // Belonging to this group is what makes the axe a valid partner for the cut; the wood has no
    // group, so the merge is refused the other way round.
    axe.groups = {&axes};
    energy.type = AttributeType::Energy;
    // Energy does not drain with time here, so the difference before and after a dig is exactly
    // what the action costs.
    energy.value_per_hour = 0.0f;
    Start([this](PlayerCharacterInventory& p) {
      p.GetComponent<PlayerCharacterAttribute>()->attributes = {&energy};
      p.object().AddComponent<PlayerCharacterCombat>();
    });
  }
  PlayerCharacter* Character() const { return inv->GetCharacter(); }
  float Energy() const { return Character()->Attributes()->GetAttributeValue(AttributeType::Energy); }
  // A thing with hit points at pos, optionally a buried treasure of one coin.
  Destructible& Thing(glm::vec3 pos, const std::string& uid, bool treasure) {
    // Declared outside the block because the batch has to close before the frame runs. By then the
    // position, id, loot and dig spot are all in place.
    engine::Object* o = nullptr;
    {
      engine::Runtime::CreationBatch batch(rt);
      o = &rt.CreateObject(uid);
      o->transform.SetPosition(pos);
      o->AddComponent<Selectable>();
      o->AddComponent<UniqueID>().unique_id = uid;
      // Treasure leaves a coin and anything else leaves wood, so the item lying on the ground
      // tells which kind of thing was broken.
      o->AddComponent<Destructible>().loots = {treasure ? static_cast<const CraftData*>(&coin) : &wood};
      if (treasure) o->AddComponent<DigSpot>();
    }
    Frames(1);
    return *o->GetComponent<Destructible>();
  }
  // Counts item objects on the ground and not their quantities: a stack of five would count as
  // one.
  int Lying(const ItemData& data) const {
    int n = 0;
    for (Item* item : Item::GetAll())
      if (item->data == &data) ++n;
    return n;
  }
};

TEST_F(CombatActionsTest, WoodMergedWithTheAxeBecomesAPlankAndTheAxeStays) {
  ActionCut cut;
  cut.merge_target = &axes;
  cut.cut_item = &plank;
  // Three pieces of wood go into cell 0 and the axe into cell 1. The cut takes one piece and adds
  // one plank, leaving two in cell 0.
  Main().AddItemAt("wood", 0, 3, 0.0f, "WOODSTACK01");
  Main().AddItemAt("axe", 1, 1, 50.0f, "AXESTACK001");
  Refresh();
  ItemSlot& wood_cell = Cell(Bar(), 0);
  ItemSlot& axe_cell = Cell(Bar(), 1);
  // The order of the cells matters: what is cut comes first, the tool second.
  ASSERT_TRUE(cut.CanDoAction(Character(), &wood_cell, &axe_cell));
  EXPECT_FALSE(cut.CanDoAction(Character(), &axe_cell, &wood_cell)) << "wood is no axe";
  cut.DoAction(Character(), &wood_cell, &axe_cell);
  EXPECT_EQ(Quantity(Main(), 0), 2);
  EXPECT_EQ(Main().CountItem("plank"), 1);
  EXPECT_EQ(Main().CountItem("axe"), 1);
}

TEST_F(CombatActionsTest, TheShovelDigsUpTheNearestTreasureElseTheNearestPlant) {
  ActionDig dig;
  dig.energy = 2.0f;
  Main().AddItemAt("shovel", 0, 1, 50.0f, "SHOVELSTAC1");
  Refresh();
  inv->EquipItem(0);
  Refresh();
  EquipSlotUI& hand = EquipCell(EquipSlot::Hand);
  EXPECT_FALSE(dig.CanDoAction(Character(), &Cell(Bar(), 1))) << "only from the equipment";
  ASSERT_TRUE(dig.CanDoAction(Character(), &hand));

  PlantData& sprout = Seedling("sprout");
  // Measured from the origin the plant is at 1 and the treasure at 1.5, so going by distance alone
  // would take the plant. The treasure must still come first.
  Plant* plant = Plant::Create(&sprout, {1.0f, 0.0f, 0.0f}, 0);
  ASSERT_NE(plant, nullptr);
  Destructible& spot = Thing({0.0f, 0.0f, 1.5f}, "BuriedChest1", true);
  // The dig destroys the object, so the plain reference must not be used afterwards; the Ref can
  // still be asked.
  engine::Ref<Destructible> buried(&spot);
  const float energy_before = Energy();

  dig.DoAction(Character(), &hand);
  EXPECT_TRUE(Character()->IsDoingAction());
  // 1.4 seconds is just short of the dig and 1.6 just past it, which pins the delay to about 1.5
  // without depending on the exact frame.
  Seconds(1.4f);
  EXPECT_TRUE(buried) << "1.5 s of digging";
  Seconds(0.2f);
  EXPECT_FALSE(buried);
  EXPECT_EQ(Lying(coin), 1) << "the treasure as loot";
  EXPECT_FLOAT_EQ(Energy(), energy_before - 2.0f);
  // The shovel started with 50 durability, and one dig wears off 1.
  EXPECT_FLOAT_EQ(Equip().GetEquippedItem(EquipSlot::Hand)->durability, 49.0f);
  ASSERT_EQ(Plant::GetAll().size(), 1u) << "a treasure goes before a plant";

  // The same call with no treasure left falls back to the plant.
  dig.DoAction(Character(), &hand);
  Seconds(1.6f);
  EXPECT_TRUE(Plant::GetAll().empty()) << "then the plant is pulled up";
}

TEST_F(CombatActionsTest, BreakingKillsHalfASecondLaterEvenIfThePlayerWalksOff) {
  ActionDestroy destroy;
  Destructible& crate = Thing({1.0f, 0.0f, 0.0f}, "OldCrate0001", false);
  Selectable* select = crate.GetSelectable();
  ASSERT_TRUE(destroy.CanDoAction(Character(), select));
  engine::Ref<Destructible> ref(&crate);
  destroy.DoAction(Character(), select);
  EXPECT_TRUE(Character()->IsDoingAction());
  // Cancelling ends the player's busy state but not the pending kill, which must still come
  // between 0.4 and 0.6 seconds after the choice.
  Character()->CancelAction();  // what walking off does to the player's part
  Character()->MoveTo({10.0f, 0.0f, 0.0f});
  Seconds(0.4f);
  EXPECT_TRUE(ref);
  Seconds(0.2f);
  EXPECT_FALSE(ref);
  EXPECT_EQ(Lying(wood), 1);
  // The cast picks the overload for world objects; a bare nullptr would fit the one for cells as
  // well.
  EXPECT_FALSE(destroy.CanDoAction(Character(), static_cast<Selectable*>(nullptr)));
}

TEST_F(CombatActionsTest, AttackFromTheMenuWalksToTheTarget) {
  ActionAttack attack;
  Destructible& target = Thing({0.0f, 0.0f, 6.0f}, "Practice0001", false);
  // No frame runs here: the target and the automatic walk have to be set by the call itself.
  attack.DoAction(Character(), target.GetSelectable());
  EXPECT_EQ(Character()->GetAutoAttackTarget(), &target);
  EXPECT_TRUE(Character()->IsAutoMove());
  attack.DoAction(Character(), static_cast<Selectable*>(nullptr));  // nothing to attack: nothing changes
  EXPECT_EQ(Character()->GetAutoAttackTarget(), &target);
}

}  // namespace
}  // namespace tw
