/*
 * Checks how an ItemData picks from its list of actions: which ones run by themselves, and which
 * merge action fits another item. The fake actions append their title to the shared g_ran when
 * run, so a test reads both the choice and the order from that list. Merge actions are chosen by
 * comparing their merge_target with the other item's groups.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/content/AAction.h"
#include "game/content/ItemData.h"
#include "game/content/MAction.h"

namespace tw {
namespace {

// Outlives a single test, so clear it before running actions whose order is to be compared.
std::vector<std::string> g_ran;

class TestAuto : public AAction {
 public:
  explicit TestAuto(bool can) : can_(can) {}
  // An override hides the base overloads of the same name; the using lines below bring them back.
  bool CanDoAction(PlayerCharacter*, ItemSlot*) const override { return can_; }
  void DoAction(PlayerCharacter*, ItemSlot*) const override { g_ran.push_back(title); }
  using AAction::CanDoAction;
  using AAction::DoAction;

 private:
  bool can_;
};

class TestMenu : public SAction {
 public:
  void DoAction(PlayerCharacter*, ItemSlot*) const override { g_ran.push_back(title); }
  using SAction::DoAction;
};

class TestMerge : public MAction {};

TEST(ItemActions, AutoActionsRunInOrderWhenTheyCan) {
  TestAuto first(true), refused(false), last(true);
  TestMenu menu;
  first.title = "first";
  refused.title = "refused";
  last.title = "last";
  menu.title = "menu";
  ItemData item;
  // The null sits before "last", so a run that stopped at it would lose "last".
  item.actions = {&first, &menu, &refused, nullptr, &last};
  g_ran.clear();
  item.RunAutoActions(nullptr, nullptr);
  EXPECT_EQ(g_ran, (std::vector<std::string>{"first", "last"}));
  EXPECT_TRUE(first.IsAuto());
  EXPECT_FALSE(first.IsMerge());
  EXPECT_FALSE(menu.IsAuto());
}

TEST(ItemActions, FindMergeActionByTheOthersGroups) {
  GroupData soil, water;
  TestMerge on_water, on_soil;
  on_water.merge_target = &water;
  on_soil.merge_target = &soil;
  TestMenu menu;
  ItemData can, field, nothing;
  // The water action comes first, so returning the first merge action without comparing groups
  // would fail here.
  can.actions = {&menu, &on_water, &on_soil};
  field.groups = {&soil};
  EXPECT_EQ(can.FindMergeAction(&field), &on_soil);
  EXPECT_EQ(can.FindMergeAction(&nothing), nullptr);
  EXPECT_EQ(can.FindMergeAction(static_cast<const ItemData*>(nullptr)), nullptr);
  EXPECT_TRUE(on_soil.IsMerge());
  EXPECT_FALSE(on_soil.IsAuto());
}

// With no character, slot or selectable there is nothing to merge with: no, and nothing done.
TEST(ItemActions, MergeRulesWithNothingToMergeWithRefuse) {
  TestMerge merge;
  EXPECT_FALSE(merge.CanDoAction(nullptr, static_cast<ItemSlot*>(nullptr)));
  // This call and the next differ only in the type of the last null, so the casts choose the
  // overload.
  EXPECT_FALSE(merge.CanDoAction(nullptr, nullptr, static_cast<ItemSlot*>(nullptr)));
  EXPECT_FALSE(merge.CanDoAction(nullptr, nullptr, static_cast<Selectable*>(nullptr)));
  // There is no result to compare: the test passes if the call returns.
  merge.DoAction(nullptr, static_cast<ItemSlot*>(nullptr));
}

}  // namespace
}  // namespace tw
