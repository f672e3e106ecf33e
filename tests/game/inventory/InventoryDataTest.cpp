/*
 * Exercises an inventory as a map from slot to item stack: how stacks are added, merged, removed,
 * swapped, worn down and searched. Items are registered in TestContent first, because stack
 * limits, durability types and groups are looked up by item id; ids left unregistered on purpose
 * show the fallback. Stacks are usually placed in chosen slots with AddItemAt, or written straight
 * into the map for states it refuses, and then read back by slot or in map order. The last test
 * reaches inventories through the current save instead, which is global state that it clears
 * before and after.
 */
#include "game/inventory/InventoryData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/content/GroupData.h"
#include "game/core/PlayerData.h"
#include "tests/game/core/TestContent.h"

namespace tw {
namespace {

using test::TestContent;

// Keeps the map's own iteration order and does not sort, so comparing the result checks the order
// of the stacks as well as which slots exist.
std::vector<int> Slots(const InventoryData& inv) {
  std::vector<int> slots;
  for (const auto& [slot, stack] : inv.items) slots.push_back(slot);
  return slots;
}

// `content` is declared before `inv`, so the items' registry is built first and destroyed last.
// Each test gets a fresh pair.
class InventoryDataTest : public ::testing::Test {
 protected:
  TestContent content;
  InventoryData inv{InventoryType::Inventory, "chest"};
};

TEST_F(InventoryDataTest, AddItemStacksWholeQuantitiesOnlyAndNeverSplits) {
  content.Item("carrot", DurabilityType::None, 0.0f, 20);
  inv.AddItemAt("carrot", 3, 15, 0.0f, "u1");
  EXPECT_EQ(inv.AddItem("carrot", 5, 0.0f, "u2"), 3) << "15 + 5 fits the limit of 20";
  EXPECT_EQ(inv.GetItem(3)->quantity, 20);
  // The only carrot stack is full at 20, so the search falls back to the empty slots, and 0 is the
  // lowest.
  EXPECT_EQ(inv.AddItem("carrot", 1, 0.0f, "u3"), 0) << "a full stack sends the unit to the lowest empty slot";

  content.Item("beet", DurabilityType::None, 0.0f, 20);
  inv.AddItemAt("beet", 7, 18, 0.0f, "u4");
  // Slot 0 already holds the extra carrot, which makes 1 the lowest empty slot. The 2 units that
  // would still fit onto the 18 are not used.
  EXPECT_EQ(inv.AddItem("beet", 5, 0.0f, "u5"), 1) << "5 onto 18 would pass 20: an empty slot, not a split";
  ASSERT_TRUE(inv.GetItem(7) && inv.GetItem(1));
  EXPECT_EQ(inv.GetItem(7)->quantity, 18);
  EXPECT_EQ(inv.GetItem(1)->quantity, 5);
}

TEST_F(InventoryDataTest, AddItemRefusals) {
  content.Item("stone");
  // -1 is the answer to a refused add; otherwise the result is the slot used.
  EXPECT_EQ(inv.AddItem("stone", 0, 0.0f, ""), -1);
  EXPECT_EQ(inv.AddItem("stone", -2, 0.0f, ""), -1);
  EXPECT_EQ(inv.AddItem("", 1, 0.0f, ""), -1);
  EXPECT_TRUE(inv.items.empty());

  InventoryData small(InventoryType::Storage, "box");
  small.size = 2;
  content.Item("wood");
  // Two full stacks of wood fill both slots: stone finds no empty slot, and one more wood finds
  // neither an empty slot nor room on a stack.
  small.AddItemAt("wood", 0, 20, 0.0f, "");
  small.AddItemAt("wood", 1, 20, 0.0f, "");
  EXPECT_EQ(small.AddItem("stone", 1, 0.0f, ""), -1) << "full";
  EXPECT_FALSE(small.CanTakeItem("stone", 1));
  EXPECT_FALSE(small.CanTakeItem("wood", 1));
}

TEST_F(InventoryDataTest, UnknownIdsStackUpTo999AndAreStillCounted) {
  inv.AddItemAt("ghost", 0, 990, 0.0f, "");
  // 990 + 9 is exactly 999 and still merges; the next unit would make 1000, so it starts slot 1.
  EXPECT_EQ(inv.AddItem("ghost", 9, 0.0f, ""), 0);
  EXPECT_EQ(inv.AddItem("ghost", 1, 0.0f, ""), 1) << "999 is the limit of an id the content does not know";
  EXPECT_EQ(inv.CountItem("ghost"), 1000);
  // With only two slots, both taken, a new stack is impossible. Slot 1 holds a single unit, so 998
  // more reach 999 and fit, while 999 more would make 1000.
  inv.size = 2;
  EXPECT_TRUE(inv.CanTakeItem("ghost", 998));
  EXPECT_FALSE(inv.CanTakeItem("ghost", 999));
}

TEST_F(InventoryDataTest, AddItemAtWeightsDurabilityByQuantityAndRespectsOtherItems) {
  content.Item("milk", DurabilityType::Spoilage, 10.0f);
  content.Item("egg");
  // The merged durability is the average weighted by quantity: (10 * 8 + 10 * 4) / 20 = 6.
  inv.AddItemAt("milk", 2, 10, 8.0f, "old");
  inv.AddItemAt("milk", 2, 10, 4.0f, "new");
  ASSERT_NE(inv.GetItem(2), nullptr);
  EXPECT_EQ(inv.GetItem(2)->quantity, 20);
  EXPECT_FLOAT_EQ(inv.GetItem(2)->durability, 6.0f);
  EXPECT_EQ(inv.GetItem(2)->uid, "new") << "the stack takes the uid passed in";

  inv.AddItemAt("egg", 2, 1, 0.0f, "");
  EXPECT_EQ(inv.GetItem(2)->item_id, "milk") << "a taken slot is left alone";

  // A quantity of 0 and a negative slot are both ignored, and neither leaves an entry in the map.
  inv.AddItemAt("egg", 5, 0, 0.0f, "");
  inv.AddItemAt("egg", -1, 1, 0.0f, "");
  EXPECT_EQ(Slots(inv), std::vector<int>{2});

  // Written straight into the map, because AddItemAt does not store a stack of 0.
  inv.items.insert_or_assign(5, InventoryItemData("milk", 0, 1.0f, ""));
  inv.AddItemAt("egg", 5, 2, 0.0f, "e");
  EXPECT_EQ(inv.GetItem(5)->item_id, "egg") << "an empty stack of another item is overwritten";
  EXPECT_EQ(inv.GetItem(5)->quantity, 2);
}

TEST_F(InventoryDataTest, RemoveItemTakesFromStacksInMapOrderNotSlotOrder) {
  content.Item("seed");
  // The first stack added sits in the higher slot, so map order and slot order disagree. Removing
  // 7 takes all 5 from slot 5 and then 2 from slot 1, leaving 3.
  inv.AddItemAt("seed", 5, 5, 0.0f, "");
  inv.AddItemAt("seed", 1, 5, 0.0f, "");
  inv.RemoveItem("seed", 7);
  EXPECT_FALSE(inv.HasItemIn(5)) << "slot 5 was added first, so it is emptied first";
  ASSERT_NE(inv.GetItem(1), nullptr);
  EXPECT_EQ(inv.GetItem(1)->quantity, 3);

  inv.RemoveItem("seed", 50);
  EXPECT_TRUE(inv.items.empty()) << "asking for more than there is takes everything";
}

TEST_F(InventoryDataTest, RemoveItemAtEdges) {
  content.Item("rock");
  inv.AddItemAt("rock", 0, 4, 0.0f, "r");
  // Three calls that change nothing: a negative quantity, a negative slot and a slot with no
  // stack.
  inv.RemoveItemAt(0, -1);
  inv.RemoveItemAt(-1, 1);
  inv.RemoveItemAt(9, 1);
  EXPECT_EQ(inv.GetItem(0)->quantity, 4);
  inv.RemoveItemAt(0, 1);
  EXPECT_EQ(inv.GetItem(0)->quantity, 3);
  EXPECT_EQ(inv.GetItem(0)->uid, "r");
  // Taking the last units erases the entry itself and does not leave a stack of 0 behind; that is
  // why the map is asked directly.
  inv.RemoveItemAt(0, 3);
  EXPECT_FALSE(inv.items.contains(0));
}

TEST_F(InventoryDataTest, FirstEmptySlotAndSize) {
  content.Item("rock");
  inv.size = 0;
  EXPECT_EQ(inv.GetFirstEmptySlot(), -1);
  EXPECT_FALSE(inv.HasEmptySlot());
  inv.size = 3;
  inv.AddItemAt("rock", 0, 1, 0.0f, "");
  // Slot 1 has an entry in the map, so looking only for missing keys would skip it and answer 2.
  inv.items.insert_or_assign(1, InventoryItemData("rock", 0, 0.0f, ""));
  EXPECT_EQ(inv.GetFirstEmptySlot(), 1) << "a stack of 0 counts as empty";
}

// Wear of one pass over a stack of each durability type in each inventory type.
struct WearCase {
  InventoryType inventory;
  DurabilityType durability;
  // Whether the pass is expected to lower this combination's durability at all.
  bool wears;
};

class InventoryWear : public ::testing::TestWithParam<WearCase> {};

TEST_P(InventoryWear, SpoilageEverywhereUsageTimeOnlyWhileEquipped) {
  TestContent content;
  content.Item("thing", GetParam().durability, 10.0f);
  InventoryData inv(GetParam().inventory, "x");
  inv.AddItemAt("thing", 10, 1, 5.0f, "");
  // The loss is the product of the two arguments, 0.5 * 2 = 1, so a stack that wears goes from 5
  // to 4 and one that does not stays at 5.
  inv.UpdateAllDurability(0.5f, 2.0f);  // one game hour
  EXPECT_FLOAT_EQ(inv.GetItem(10)->durability, GetParam().wears ? 4.0f : 5.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, InventoryWear,
                         ::testing::Values(WearCase{InventoryType::Inventory, DurabilityType::Spoilage, true},
                                           WearCase{InventoryType::Storage, DurabilityType::Spoilage, true},
                                           WearCase{InventoryType::Bag, DurabilityType::Spoilage, true},
                                           WearCase{InventoryType::Equipment, DurabilityType::Spoilage, true},
                                           WearCase{InventoryType::Equipment, DurabilityType::UsageTime, true},
                                           WearCase{InventoryType::Inventory, DurabilityType::UsageTime, false},
                                           WearCase{InventoryType::Storage, DurabilityType::UsageTime, false},
                                           WearCase{InventoryType::Equipment, DurabilityType::UsageCount, false},
                                           WearCase{InventoryType::Inventory, DurabilityType::None, false}),
                         [](const ::testing::TestParamInfo<WearCase>& row) {
                           // GoogleTest needs a unique name for each row, made of letters, digits
                           // and underscores. The pair of enum names is enough as long as no
                           // combination is listed twice.
                           return engine::EnumName(row.param.inventory) + "_" + engine::EnumName(row.param.durability);
                         });

TEST_F(InventoryDataTest, SpentStacksBecomeTheirContainerInTheSamePlace) {
  ItemData& bottle = content.Item("bottle", DurabilityType::UsageCount, 3.0f);
  ItemData& water = content.Item("water", DurabilityType::Spoilage, 24.0f);
  // The link that turns spent water into a bottle. Meat has no such link, so a spent stack of it
  // is simply removed.
  water.container_data = &bottle;
  content.Item("meat", DurabilityType::Spoilage, 12.0f);
  content.Item("dust", DurabilityType::Spoilage, 0.05f);  // too little to count as durability

  // The pass takes 1 from each stack: the three at 0.5 drop to -0.5 and the meat in slot 2 goes
  // from 9 to 8. The slots are filled as 6, 4, 8, 2, so that the order left afterwards can be told
  // from a sorted one.
  inv.AddItemAt("meat", 6, 2, 0.5f, "m");
  inv.AddItemAt("water", 4, 3, 0.5f, "w");
  inv.AddItemAt("dust", 8, 1, 0.5f, "d");
  inv.AddItemAt("meat", 2, 1, 9.0f, "keep");
  inv.UpdateAllDurability(1.0f, 1.0f);

  // Slot 6 is gone and the others keep their insertion order. Erasing the water and adding the
  // bottle anew would have moved slot 4 to the end.
  EXPECT_EQ(Slots(inv), (std::vector<int>{4, 8, 2})) << "the bottles stand where the water stood";
  const InventoryItemData* empty = inv.GetItem(4);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->item_id, "bottle");
  EXPECT_EQ(empty->quantity, 3);
  EXPECT_FLOAT_EQ(empty->durability, 3.0f) << "a container starts at its full durability";
  // The container is a new stack with a generated uid, not the water's uid carried over.
  EXPECT_NE(empty->uid, "w");
  EXPECT_GE(empty->uid.size(), 11u);
  EXPECT_LE(empty->uid.size(), 16u);
  EXPECT_LT(inv.GetItem(8)->durability, 0.0f) << "an item without real durability never spoils";
  EXPECT_FLOAT_EQ(inv.GetItem(2)->durability, 8.0f);
}

// An id without content has no durability type to judge by, so the pass must neither wear the
// stack out nor remove it, although its durability starts at 0.
TEST_F(InventoryDataTest, UnknownStacksAreLeftAlone) {
  inv.AddItemAt("removed_from_content", 0, 1, 0.0f, "");
  inv.UpdateAllDurability(1.0f, 1.0f);
  EXPECT_TRUE(inv.HasItemIn(0));
}

TEST_F(InventoryDataTest, SwapItemSlots) {
  content.Item("a");
  content.Item("b");
  inv.AddItemAt("a", 0, 1, 0.0f, "");
  inv.AddItemAt("b", 1, 2, 0.0f, "");
  inv.SwapItemSlots(0, 1);
  EXPECT_EQ(inv.GetItem(0)->item_id, "b");
  EXPECT_EQ(inv.GetItem(1)->item_id, "a");
  // Swapping with an empty slot is a move: the key of slot 1 is erased, and slot 7 joins the map
  // after slot 0.
  inv.SwapItemSlots(1, 7);
  EXPECT_FALSE(inv.items.contains(1)) << "the slot that received nothing is empty";
  EXPECT_EQ(inv.GetItem(7)->item_id, "a");
  EXPECT_EQ(Slots(inv), (std::vector<int>{0, 7}));
  // Two empty slots, then a slot with itself: neither may add an entry or lose a stack.
  inv.SwapItemSlots(3, 4);
  inv.SwapItemSlots(0, 0);
  EXPECT_EQ(Slots(inv), (std::vector<int>{0, 7}));
}

TEST_F(InventoryDataTest, EquipmentAndWeapons) {
  ItemData& sword = content.Item("sword");
  sword.type = ItemType::Equipment;
  // The weapon type is what makes the sword count as a weapon; the helmet is equipment too but
  // must never be reported as one.
  sword.weapon_type = WeaponType::WeaponMelee;
  ItemData& helmet = content.Item("helmet");
  helmet.type = ItemType::Equipment;
  InventoryData equip(InventoryType::Equipment, "player_equip_0");
  EXPECT_EQ(equip.GetEquippedWeaponSlot(), EquipSlot::None);
  EXPECT_EQ(equip.GetEquippedWeapon(), nullptr);
  equip.EquipItem(EquipSlot::Head, "helmet", 0.0f, "h");
  equip.EquipItem(EquipSlot::Hand, "sword", 0.0f, "s");
  EXPECT_EQ(equip.GetEquippedWeaponSlot(), EquipSlot::Hand);
  EXPECT_EQ(equip.GetEquippedWeaponData(), &sword);
  EXPECT_EQ(equip.GetEquippedItemData(EquipSlot::Head), &helmet);

  // The slot comes from the caller, not from the item, so the helmet can go into the hand. A
  // quantity of 1 shows that the sword's stack was replaced and not added to.
  equip.EquipItem(EquipSlot::Hand, "helmet", 0.0f, "h2");
  EXPECT_EQ(equip.GetEquippedItem(EquipSlot::Hand)->quantity, 1);
  EXPECT_EQ(equip.GetEquippedWeaponSlot(), EquipSlot::None) << "equipping replaces the slot";
  equip.UnequipItem(EquipSlot::Hand);
  EXPECT_FALSE(equip.HasEquippedItem(EquipSlot::Hand));
}

TEST_F(InventoryDataTest, GroupQueriesSkipUnknownAndEmptyStacks) {
  GroupData food;
  ItemData& apple = content.Item("apple");
  apple.groups.push_back(&food);
  ItemData& pear = content.Item("pear");
  pear.groups.push_back(&food);
  content.Item("rock");
  // An empty stack of a group item comes first in the map, so a search that ignored quantities
  // would return this apple and not the pear.
  inv.items.insert_or_assign(0, InventoryItemData("apple", 0, 0.0f, ""));
  inv.AddItemAt("rock", 1, 5, 0.0f, "");
  inv.AddItemAt("ghost", 2, 5, 0.0f, "");
  inv.AddItemAt("pear", 3, 2, 0.0f, "");
  inv.AddItemAt("apple", 4, 3, 0.0f, "");
  // Pear 2 + apple 3 = 5. The rock is in no group, and the 5 ghosts have no content to tell their
  // groups from.
  EXPECT_EQ(inv.CountItemInGroup(&food), 5);
  EXPECT_TRUE(inv.HasItemInGroup(&food, 5));
  EXPECT_FALSE(inv.HasItemInGroup(&food, 6));
  ASSERT_NE(inv.GetFirstItemInGroup(&food), nullptr);
  EXPECT_EQ(inv.GetFirstItemInGroup(&food)->item_id, "pear");
}

TEST(InventoryAccess, GoesThroughTheCurrentSaveData) {
  // The current save outlives a single test, so it is dropped first to be sure that none is
  // loaded.
  PlayerData::Unload();
  EXPECT_EQ(InventoryData::Get(InventoryType::Storage, "chest"), nullptr) << "no save data loaded";
  PlayerData::NewGame("slot");
  // Asking for a uid that the new save does not have yet creates the inventory, with the requested
  // type.
  InventoryData* chest = InventoryData::Get(InventoryType::Storage, "chest");
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(chest->type, InventoryType::Storage);
  EXPECT_EQ(chest->size, 99);
  EXPECT_EQ(InventoryData::Get(InventoryType::Bag, "chest"), chest) << "an existing inventory keeps its type";
  // An empty uid gives null and creates nothing, as the Exists check on it below confirms.
  EXPECT_EQ(InventoryData::Get(InventoryType::Bag, ""), nullptr);
  EXPECT_TRUE(InventoryData::Exists("chest"));
  EXPECT_FALSE(InventoryData::Exists(""));
  // The overloads that take a number build the uid from it, with a separate prefix for equipment,
  // so one player's pack and worn items stay two inventories.
  EXPECT_EQ(InventoryData::Get(InventoryType::Inventory, 2)->uid, "player_2");
  EXPECT_EQ(InventoryData::GetEquip(InventoryType::Equipment, 2)->uid, "player_equip_2");
  // Leaves no save loaded for the tests that run after this one.
  PlayerData::Unload();
}

}  // namespace
}  // namespace tw
