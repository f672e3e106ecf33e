// The item actions on cells of the bundled bar: splitting a stack, opening a unit, coins turning
// into gold, and piling a stack onto an item stack in the world.
#include <gtest/gtest.h>

#include "game/actions/ActionGoldCoin.h"
#include "game/actions/ActionItemStack.h"
#include "game/actions/ActionOpen.h"
#include "game/actions/ActionSplit.h"
#include "game/core/PlayerCharacterData.h"
#include "game/world/ItemStack.h"
#include "game/world/Selectable.h"
#include "tests/game/ui/ItemPanelWorld.h"

namespace tw {
namespace {

// Tests call StartWith to bring up the interface with a bar of the wanted size, put stacks
// straight into Main(), then call Refresh so the bar's cells follow the data. Four of them run an
// action on a cell and read the outcome from the inventory or the world stack; the coin test
// leaves the action to Refresh itself. The items are members of the fixture, so every test begins
// with newly made ones.
struct ItemActionsTest : test::ItemPanelWorld {
  ItemData& seed = Basic("seed", 10);
  ItemData& wood = Basic("wood", 50);
  ItemData& gift = Basic("gift", 5);
  ItemData& coin = Basic("coin", 999);

  void StartWith(int size = 6) {
    Start([size](PlayerCharacterInventory& p) { p.inventory_size = size; });
  }
  // Cell i stands for slot i of Main(), so the tests use one index for both. The cast needs i to
  // be zero or more.
  ItemSlot& BarCell(int i) const { return Cell(Bar(), static_cast<size_t>(i)); }
  PlayerCharacter* Character() const { return inv->GetCharacter(); }
};

TEST_F(ItemActionsTest, SplitHalvesAStackIntoTheFirstEmptyCell) {
  ActionSplit split;
  struct Case {
    // An odd stack leaves its larger half behind: 5 keeps 3 and moves 2, 9 keeps 5 and moves 4.
    int quantity, kept, made;
  } cases[] = {{5, 3, 2}, {2, 1, 1}, {9, 5, 4}};
  StartWith();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quantity);
    // Emptying every slot first keeps the cases apart and makes slot 0 the first empty one, where
    // the new half must land.
    for (int slot = 0; slot < Main().size; ++slot) Main().RemoveItemAt(slot, 999);
    Main().AddItemAt("seed", 1, c.quantity, 0.0f, "SEEDSTACK01");
    Refresh();
    ASSERT_TRUE(split.CanDoAction(Character(), &BarCell(1)));
    split.DoAction(Character(), &BarCell(1));
    EXPECT_EQ(Quantity(Main(), 1), c.kept);
    EXPECT_EQ(Quantity(Main(), 0), c.made);
    EXPECT_EQ(Main().GetItem(1)->uid, "SEEDSTACK01") << "the old stack keeps its uid";
    EXPECT_NE(Main().GetItem(0)->uid, "SEEDSTACK01");
  }
}

TEST_F(ItemActionsTest, SplitNeedsTwoUnitsAndAFreeCell) {
  ActionSplit split;
  // With three slots, the seed and the wood leave only slot 2 free, so one more stack fills the
  // bar.
  StartWith(3);
  Main().AddItemAt("seed", 0, 1, 0.0f, "SEEDSTACK01");
  Main().AddItemAt("wood", 1, 6, 0.0f, "WOODSTACK01");
  Refresh();
  EXPECT_FALSE(split.CanDoAction(Character(), &BarCell(0))) << "one unit";
  EXPECT_FALSE(split.CanDoAction(Character(), &BarCell(2))) << "an empty cell";
  EXPECT_TRUE(split.CanDoAction(Character(), &BarCell(1)));

  // Full, the bar could still stack the half back onto its own stack: that is no room, and
  // nothing is lost.
  Main().AddItemAt("seed", 2, 1, 0.0f, "SEEDSTACK02");
  Refresh();
  EXPECT_FALSE(split.CanDoAction(Character(), &BarCell(1)));
  // DoAction is called although CanDoAction said no: it must hold the same rule itself and leave
  // all 6 units in place.
  split.DoAction(Character(), &BarCell(1));
  EXPECT_EQ(Quantity(Main(), 1), 6);
  EXPECT_EQ(Main().CountItem("wood"), 6);
}

TEST_F(ItemActionsTest, OpenSpendsOneUnitForWhatIsInside) {
  ActionOpen open;
  // The null entry sits in the middle, so the wood after it shows that opening carries on past a
  // gap.
  open.items = {&seed, nullptr, &wood};
  StartWith();
  Main().AddItemAt("gift", 0, 2, 0.0f, "GIFTSTACK01");
  Refresh();
  open.DoAction(Character(), &BarCell(0));
  EXPECT_EQ(Quantity(Main(), 0), 1);
  EXPECT_EQ(Main().CountItem("seed"), 1);
  EXPECT_EQ(Main().CountItem("wood"), 1) << "a missing entry is skipped";

  open.DoAction(Character(), &BarCell(3));
  EXPECT_EQ(Main().CountItem("seed"), 1) << "an empty cell holds nothing to open";
}

TEST_F(ItemActionsTest, CoinsTurnIntoGoldWhenTheBarRefreshes) {
  ActionGoldCoin coins;
  coin.actions = {&coins};
  StartWith();
  PlayerCharacterData* data = Character()->Data();
  ASSERT_NE(data, nullptr);
  // The starting gold is kept so that the check measures only the 35 coins, whatever a new
  // character owns.
  const int gold = data->gold;
  Main().AddItemAt("coin", 2, 35, 0.0f, "COINSTACK01");
  Refresh();
  EXPECT_FALSE(Main().HasItemIn(2)) << "the coins left the cell";
  EXPECT_EQ(data->gold, gold + 35);
}

TEST_F(ItemActionsTest, AStackTakesTheSameItemUpToItsMaximumAndThenSome) {
  ActionItemStack pile;
  StartWith();
  engine::Object* woodpile = nullptr;
  ItemStack* stack = nullptr;
  Selectable* select = nullptr;
  {
    // The item and the maximum are set while the batch is open; the block closes it before the
    // first frame runs.
    engine::Runtime::CreationBatch batch(rt);
    woodpile = &rt.CreateObject("Woodpile");
    select = &woodpile->AddComponent<Selectable>();
    stack = &woodpile->AddComponent<ItemStack>();
    stack->item = &wood;
    stack->item_max = 20;
  }
  Frames(1);
  // 19 is one below the maximum of 20, so there is still room by count and the next 5 carry the
  // pile to 24.
  stack->AddItem(19);
  Main().AddItemAt("wood", 0, 5, 0.0f, "WOODSTACK01");
  Main().AddItemAt("seed", 1, 5, 0.0f, "SEEDSTACK01");
  Refresh();
  EXPECT_FALSE(pile.CanDoAction(Character(), &BarCell(1), select)) << "another item";
  pile.DoAction(Character(), &BarCell(1), select);
  EXPECT_EQ(Quantity(Main(), 1), 5) << "is never piled on, whoever asks";
  ASSERT_TRUE(pile.CanDoAction(Character(), &BarCell(0), select));
  pile.DoAction(Character(), &BarCell(0), select);
  EXPECT_EQ(stack->GetItemCount(), 24) << "the whole stack, past the maximum";
  EXPECT_FALSE(Main().HasItemIn(0));

  // The pile now holds 24 against a maximum of 20. The limit decides whether a stack may be added,
  // not how much of it goes in.
  Main().AddItemAt("wood", 0, 5, 0.0f, "WOODSTACK02");
  Refresh();
  EXPECT_FALSE(pile.CanDoAction(Character(), &BarCell(0), select)) << "at its maximum it refuses";
}

}  // namespace
}  // namespace tw
