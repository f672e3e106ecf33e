/*
 * Checks what happens when the player uses a selectable, and when a merge action is started from
 * the item instead. `Use` tries a merge with the selected item, then the first automatic action
 * that can run, then the action menu, and stops at the first that applies; `onUse` fires whichever
 * it was, unless the selectable is disabled. The fixture counts the callbacks of the HUD, the menu
 * and the selectable, while the tests set the actions' `can` flags and read their `done` counters.
 * `MergeFromItem` reuses this setup but asks the action directly.
 */
#include <gtest/gtest.h>

#include "game/content/ItemData.h"
#include "game/player/PlayerCharacter.h"
#include "game/ui/ActionSelector.h"
#include "game/ui/ItemSlot.h"
#include "game/ui/ItemSlotPanel.h"
#include "game/ui/PlayerUI.h"
#include "tests/game/world/WorldFixture.h"

namespace tw {
namespace {

using test::TestAutoAction;
using test::TestMenuAction;
using test::TestMergeAction;
using test::WorldFixture;

// The player's side of a use: the player, its HUD with one item cell (selected when the test
// says, holding `held`) and its action menu, with what the HUD and the menu were asked.
struct SelectableUse : WorldFixture {
  // Cells, items and selectables point at these by address, so they are members that last through
  // the whole test body.
  GroupData water, soil;
  ItemData held;
  TestMergeAction pour;
  TestAutoAction drink;
  TestMenuAction inspect;
  int menus = 0, cancels = 0, uses = 0;
  PlayerCharacter* player = nullptr;
  ItemSlotPanel* bar = nullptr;
  ItemSlot* cell = nullptr;
  ActionSelector* menu = nullptr;

  // `pour` targets the `water` group and is listed by `held`, so a merge needs both. The batch
  // closes at the end of the constructor, after the slot list and the listeners are set.
  SelectableUse() {
    pour.merge_target = &water;
    held.actions = {&pour};
    engine::Runtime::CreationBatch batch(rt);  // fields are set before creation, as templates do
    player = &rt.CreateObject("Player").AddComponent<PlayerCharacter>();
    engine::Object& hud = rt.CreateObject("HUD");
    hud.AddComponent<PlayerUI>().onCancelSelection.Add([this] { ++cancels; });
    engine::Object& panel = rt.CreateObject("Bar", &hud);
    bar = &panel.AddComponent<ItemSlotPanel>();
    cell = &rt.CreateObject("Cell", &panel).AddComponent<ItemSlot>();
    bar->slots.emplace_back(cell);
    menu = &rt.CreateObject("Menu").AddComponent<ActionSelector>();
    menu->onShow.Add([this] { ++menus; });
  }
  // The HUD's cell holds `held` and is selected.
  void SelectHeld() {
    cell->item = &held;
    // The bar's selection is an index, not a pointer; the tests expect 0 for this single cell.
    bar->selected_slot = cell->index;
  }

  Selectable& Well(std::vector<const SAction*> actions, std::vector<const GroupData*> groups = {}) {
    // The callback moves the lists out of the parameters, so it is good for a single call.
    Selectable& s = Place("well", {0, 0, 0}, [&](Selectable& sel) {
      sel.actions = std::move(actions);
      sel.groups = std::move(groups);
    });
    s.onUse.Add([this](PlayerCharacter* c) {
      EXPECT_EQ(c, player);
      ++uses;
    });
    return s;
  }
};

// The flags set up one use, and the last three numbers say how often each step should run. At most
// one of them is 1 in a row.
struct UseCase {
  const char* name;
  bool slot_selected;
  bool in_merge_group;
  bool merge_can;
  bool auto_listed;
  bool auto_can;
  bool menu_listed;
  // expected
  int merged, automatic, menu;
};

class UseOrder : public SelectableUse, public ::testing::WithParamInterface<UseCase> {};

TEST_P(UseOrder, MergeThenAutomaticThenMenuAndOnUseAlways) {
  const UseCase& c = GetParam();
  if (c.slot_selected) SelectHeld();
  pour.can = c.merge_can;
  drink.can = c.auto_can;
  std::vector<const SAction*> actions;
  // The menu action goes in first, so rows listing both show that an automatic action runs even
  // from behind a menu action.
  if (c.menu_listed) actions.push_back(&inspect);
  if (c.auto_listed) actions.push_back(&drink);
  Selectable& well = Well(actions, c.in_merge_group ? std::vector<const GroupData*>{&water} : std::vector<const GroupData*>{&soil});

  well.Use(player, {1, 2, 3});
  EXPECT_EQ(pour.done, c.merged);
  // A merge also cancels the HUD's selection, once; the other outcomes leave it alone.
  EXPECT_EQ(cancels, c.merged);
  EXPECT_EQ(bar->GetSelectedSlotIndex(), c.slot_selected && !c.merged ? 0 : -1) << "a merge ends the selection";
  EXPECT_EQ(drink.done, c.automatic);
  EXPECT_EQ(menus, c.menu);
  EXPECT_EQ(inspect.done, 0);  // menu actions run only when picked from the menu
  EXPECT_EQ(uses, 1);
  if (c.merged) {
    EXPECT_EQ(pour.done_slot, cell);
    EXPECT_EQ(pour.done_on, &well);
  }
  if (c.automatic) {
    EXPECT_EQ(drink.done_on, &well);
  }
  if (c.menu) {
    EXPECT_EQ(menu->GetSelectable(), &well);
    EXPECT_EQ(menu->GetPlayer(), player);
    EXPECT_EQ(menu->interact_pos, glm::vec3(1, 2, 3));
  }
}

// The first row switches everything on and the merge wins; later rows take conditions away. The
// menu depends on the list not being empty: a single refusing automatic action still opens it,
// while an empty list does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, UseOrder,
    ::testing::Values(
        // name                        slot   group  mcan   alist  acan   menu   merged auto menu
        UseCase{"merge_first", true, true, true, true, true, true, 1, 0, 0},
        UseCase{"merge_refused_auto_runs", true, true, false, true, true, true, 0, 1, 0},
        UseCase{"not_in_merge_group", true, false, true, true, true, false, 0, 1, 0},
        UseCase{"no_slot_selected", false, true, true, true, true, false, 0, 1, 0},
        UseCase{"auto_refused_opens_menu", false, false, false, true, false, true, 0, 0, 1},
        UseCase{"only_refusing_autos_still_open_the_menu", false, false, false, true, false, false, 0, 0, 1},
        UseCase{"menu_when_no_auto", true, false, false, false, false, true, 0, 0, 1},
        UseCase{"no_actions_only_on_use", false, false, false, false, false, false, 0, 0, 0}),
    [](const ::testing::TestParamInfo<UseCase>& row) { return std::string(row.param.name); });

TEST_F(SelectableUse, ADisabledObjectDoesNothingAndFiresNothing) {
  SelectHeld();
  Selectable& well = Well({&drink, &inspect}, {&water});
  well.SetEnabled(false);
  well.Use(player, {0, 0, 0});
  // The counts only go up from 0, so a sum of 0 means that each of them is 0.
  EXPECT_EQ(pour.done + drink.done + menus + uses + cancels, 0);
}

TEST_F(SelectableUse, TheAutomaticActionIsTheFirstListedThatCanRun) {
  TestAutoAction refuses, second;
  refuses.can = false;
  Selectable& well = Well({&inspect, &refuses, &second, &drink});
  // Looking does not run the action: after the `Use` below, `second.done` is 1, not 2.
  EXPECT_EQ(well.FindAutoAction(player), &second);
  well.Use(player, {0, 0, 0});
  EXPECT_EQ(second.done, 1);
  EXPECT_EQ(drink.done + refuses.done, 0);
}

// The item-side forms of a merge action work on the nearest selectable of its target group,
// measured from where the character stands.
struct MergeFromItem : SelectableUse {
  void StandAt(glm::vec3 pos) { player->transform().SetPosition(pos); }
};

TEST_F(MergeFromItem, ItNeedsATargetInUseRangeOfTheCharacter) {
  Place("far well", {50, 0, 0}, [&](Selectable& s) { s.groups = {&water}; });
  Selectable& near_well = Place("near well", {10, 0, 0}, [&](Selectable& s) { s.groups = {&water}; });
  // From both standing points this is nearer than either well, 2 and then 0.5 away, but it lacks
  // `water` and must not count.
  Place("dry field", {9, 0, 0}, [&](Selectable& s) { s.groups = {&soil}; });

  StandAt({7, 0, 0});  // 3 from the nearest well, use_range 2
  EXPECT_FALSE(pour.CanDoAction(player, cell));
  StandAt({8.5f, 0, 0});
  EXPECT_TRUE(pour.CanDoAction(player, cell));
  pour.DoAction(player, cell);
  EXPECT_EQ(pour.done, 1);
  EXPECT_EQ(pour.done_on, &near_well);

  // Only the far well is left in the group, 41.5 away.
  near_well.RemoveGroup(&water);
  EXPECT_FALSE(pour.CanDoAction(player, cell));
  // Back in the group, so the missing character is the one reason left to refuse.
  near_well.AddGroup(&water);
  EXPECT_FALSE(pour.CanDoAction(nullptr, cell)) << "no character, nowhere to measure from";
}

TEST_F(MergeFromItem, TheMergeRuleOnASelectableReadsItsActiveGroups) {
  Selectable& pond = Place("pond", {0, 0, 0}, [&](Selectable& s) { s.groups = {&soil}; });
  // The qualified call runs `MAction`'s own rule without virtual dispatch, so an override in the
  // test action plays no part.
  EXPECT_FALSE(pour.MAction::CanDoAction(player, cell, &pond));
  pond.AddGroup(&water);
  EXPECT_TRUE(pour.MAction::CanDoAction(player, cell, &pond));
  // The cast picks the overload, since a bare nullptr would fit both the `Selectable*` and the
  // `ItemSlot*` form.
  EXPECT_FALSE(pour.MAction::CanDoAction(player, cell, static_cast<Selectable*>(nullptr)));
  EXPECT_EQ(held.FindMergeAction(&pond), &pour);
}

TEST_F(MergeFromItem, TheMergeRuleOnAnotherCellReadsItsItemsGroups) {
  ItemSlot* other = &rt.CreateObject("Other cell").AddComponent<ItemSlot>();
  ItemData bucket;
  EXPECT_FALSE(pour.MAction::CanDoAction(player, cell, other)) << "an empty cell";
  other->item = &bucket;
  // The cell now holds an item, but one without groups.
  EXPECT_FALSE(pour.MAction::CanDoAction(player, cell, other));
  // One matching group among several is enough.
  bucket.groups = {&soil, &water};
  EXPECT_TRUE(pour.MAction::CanDoAction(player, cell, other));
  EXPECT_FALSE(pour.MAction::CanDoAction(player, cell, static_cast<ItemSlot*>(nullptr)));
}

}  // namespace
}  // namespace tw
