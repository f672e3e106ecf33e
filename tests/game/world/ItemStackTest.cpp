/*
 * Adds to, removes from and reloads woodpiles, reading their counts from the component and from
 * the save's custom values. Each test starts with Place, which stores a scene builder in
 * designer_objects and loads the farm; a later LoadFarm sets the same piles down again over the
 * same save. The starting count of 5 comes from the template, while the item is set on each pile
 * as it is placed.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/world/ItemStack.h"
#include "tests/game/world/WorldObjectFixture.h"

namespace tw {
namespace {

using test::WorldObjectFixture;

struct ItemStackTest : WorldObjectFixture {
  ItemData& wood = content.Item("wood");

  ItemStackTest() {
    templates.Add("Woodpile", {{"name", "Woodpile"},
                               {"components", {{{"component", "UniqueID"}}, {{"component", "ItemStack"}, {"item_start", 5},
                                                                        {"item_mesh", "Logs"}}}},
                               {"children", {{{"name", "Logs"}}}}});
  }

  // Woodpiles placed by the designers, under these uids ("" for none).
  void Place(std::vector<std::string> uids) {
    // uids is captured by value because the builder outlives this call and runs again on later
    // loads.
    designer_objects = [this, uids] {
      float x = 0.0f;
      for (const std::string& uid : uids) {
        Placed("Woodpile", {x, 0.0f, 0.0f}, uid, [&](engine::Object& o) { o.GetComponent<ItemStack>()->item = &wood; });
        x += 2.0f;
      }
    };
    LoadFarm();
  }
  static ItemStack& Stack(size_t i) { return *ItemStack::GetAll().at(i); }
  static bool Shown(const ItemStack& s) { return s.item_mesh->IsActiveSelf(); }
};

TEST_F(ItemStackTest, TheCountIsKeptUnderTheUidAndStacksWithoutOneShareIt) {
  Place({"Woodpile000001", "", ""});
  EXPECT_EQ(Stack(0).GetCountUID(), "Woodpile000001_count");
  EXPECT_EQ(Stack(1).GetCountUID(), "_count");
  Stack(0).AddItem(2);
  // The two stacks without a uid read one key, so 5 + 1 = 6 also shows on Stack(2), which was
  // never touched.
  Stack(1).AddItem(1);
  EXPECT_EQ(save->GetCustomValue("Woodpile000001_count"), 7);
  EXPECT_EQ(save->GetCustomValue("_count"), 6);
  EXPECT_EQ(Stack(2).GetItemCount(), 6);
}

TEST_F(ItemStackTest, AFreshSaveGivesTheStartingCountOnceAndAnEmptyStackStaysEmpty) {
  Place({"Woodpile000001"});
  EXPECT_EQ(Stack(0).GetItemCount(), 5);
  Stack(0).RemoveItem(3);
  EXPECT_EQ(Stack(0).GetItemCount(), 2);
  Stack(0).RemoveItem(9);
  EXPECT_EQ(Stack(0).GetItemCount(), 0);  // never below 0
  // The stored 0 has to count as a value: if it were taken for a fresh stack, this load would give
  // 5 again.
  LoadFarm();
  EXPECT_EQ(Stack(0).GetItemCount(), 0);
  Stack(0).AddItem(40);
  EXPECT_EQ(Stack(0).GetItemCount(), 40);  // deposits are limited by the action, not here
}

TEST_F(ItemStackTest, TheMeshShowsExactlyWhileTheStackHoldsSomething) {
  Place({"Woodpile000001"});
  Frames(1);
  EXPECT_TRUE(Shown(Stack(0)));
  Stack(0).RemoveItem(5);
  Frames(1);
  EXPECT_FALSE(Shown(Stack(0)));
  Stack(0).AddItem(1);
  Frames(1);
  EXPECT_TRUE(Shown(Stack(0)));
}

}  // namespace
}  // namespace tw
