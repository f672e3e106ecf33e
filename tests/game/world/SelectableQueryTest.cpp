/*
 * Checks the static searches that pick a selectable, and the distance and group rules they rest
 * on. The tests place objects round `origin` and ask which one a search returns, with distances
 * chosen so that a broken rule would change the winner. A search range is exclusive, while
 * `IsInUseRange` also accepts the exact distance. Candidates come from a list of active entries
 * whose order settles ties, so switching an object off and on again can change a result.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "game/core/UniqueID.h"
#include "tests/game/world/WorldFixture.h"

namespace tw {
namespace {

using test::TestMenuAction;
using test::WorldFixture;

struct SelectableQuery : WorldFixture {
  TestMenuAction action;
  GroupData wood, stone;
  const glm::vec3 origin{0.0f};

  // A 2 x 2 x 2 box collider centred `box_offset` from its object.
  Selectable& WithBox(const std::string& name, glm::vec3 pos, glm::vec3 box_offset, bool surface,
                      SelectableType type = SelectableType::Interact) {
    Selectable& s = Place(name, pos, [&](Selectable& sel) {
      sel.surface = surface;
      sel.type = type;
      sel.actions = {&action};
      sel.groups = {&wood};
      auto& box = sel.object().AddComponent<engine::BoxCollider>();
      box.size = glm::vec3(2.0f);
      box.center = box_offset;
    });
    return s;
  }
};

TEST_F(SelectableQuery, StrictlyNearerWinsATieGoesToTheEarlierEntryAndRangeIsExclusive) {
  Selectable& a = Place("a", {3, 0, 0});
  Place("b", {0, 0, 3});
  Place("far", {5, 0, 0});
  // `a` and `b` are both 3 away, so the order of placing decides.
  EXPECT_EQ(Selectable::GetNearest(origin, 10.0f), &a);
  EXPECT_EQ(Selectable::GetNearest(origin, 3.0f), nullptr);
  EXPECT_EQ(Selectable::GetNearest(origin, 3.001f), &a);
  // From (1, 0, 0) `a` is 2 away and `b` about 3.16, so here distance decides, not order.
  EXPECT_EQ(Selectable::GetNearest({1, 0, 0}, 10.0f), &a);
}

TEST_F(SelectableQuery, AnEntryThatReentersTheActiveListLosesItsTies) {
  Selectable& a = Place("a", {3, 0, 0});
  Selectable& b = Place("b", {-3, 0, 0});
  // Leaving and re-entering puts `a` behind `b` in the active list, so the equal distance of 3 now
  // goes to `b`.
  a.SetActive(false, false);
  a.SetActive(true, false);
  EXPECT_EQ(Selectable::GetNearest(origin, 10.0f), &b);
}

TEST_F(SelectableQuery, InactiveDisabledAndOptimisedObjectsAreNeverFound) {
  Selectable& hidden = Place("hidden", {1, 0, 0});
  Selectable& disabled = Place("disabled", {1, 0, 0});
  Selectable& optimised = Place("optimised", {1, 0, 0});
  Selectable& visible = Place("visible", {4, 0, 0});
  // Three different ways out: the object switched off, the component disabled, and the
  // selectable's own `SetActive`. All three stand at 1, nearer than `visible` at 4, so one that
  // slipped through would win.
  hidden.object().SetActive(false);
  disabled.SetEnabled(false);
  optimised.SetActive(false, false);
  EXPECT_EQ(Selectable::GetNearest(origin, 10.0f), &visible);
  visible.is_hovered = true;
  EXPECT_EQ(Selectable::GetNearestHover(origin, 10.0f), &visible);
  visible.is_hovered = false;
  // A set hover flag does not bring an inactive object back into the search.
  hidden.is_hovered = true;
  EXPECT_EQ(Selectable::GetNearestHover(origin, 10.0f), nullptr);
}

// The surface's box is 1.5 from the searcher, the plain object 3: a surface counts 2 further in
// the auto-interaction search and 1 further in the group search.
TEST_F(SelectableQuery, ASurfaceLosesTheAutoSearchButWinsTheGroupSearch) {
  // The box centre is at x = 5.5 - 3 = 2.5 and its half size is 1, so it spans 1.5 to 3.5.
  Selectable& pond = WithBox("pond", {5.5f, 0, 0}, {-3, 0, 0}, true, SelectableType::InteractSurface);
  // Without the surface flag the crate counts from its position at 3, although its box begins at
  // 2.
  Selectable& crate = WithBox("crate", {0, 0, 3}, {0, 0, 0}, false);
  EXPECT_NEAR(glm::distance(pond.GetClosestInteractPoint(origin), origin), 1.5f, 0.1f);
  // Here the pond counts as 1.5 + 2 = 3.5 against the crate's 3 and loses; in the group searches
  // below it counts as 1.5 + 1 = 2.5 and wins.
  EXPECT_EQ(Selectable::GetNearestAutoInteract(origin, 10.0f), &crate);
  EXPECT_EQ(Selectable::GetNearestGroup(&wood, origin, 10.0f), &pond);
  EXPECT_EQ(Selectable::GetNearestGroup(std::vector<const GroupData*>{&stone, &wood}, origin, 10.0f), &pond);
  // The extra distance counts against the range too.
  EXPECT_EQ(Selectable::GetNearestGroup(&wood, origin, 2.4f), nullptr);
}

TEST_F(SelectableQuery, OnlyTheSurfaceFlagMovesTheInteractPoint) {
  // An InteractSurface without the flag is measured from its position.
  Selectable& wall = WithBox("wall", {4, 0, 0}, {-2, 0, 0}, false, SelectableType::InteractSurface);
  // The wall's box reaches to x = 1 but is ignored, and 4 is beyond the use range of 2.
  EXPECT_EQ(wall.GetClosestInteractPoint(origin), glm::vec3(4, 0, 0));
  EXPECT_FALSE(wall.IsInUseRange(origin));

  Selectable& field = WithBox("field", {0, 0, 4}, {0, 0, -2}, true);
  const glm::vec3 p = field.GetClosestInteractPoint(origin);
  EXPECT_NEAR(p.z, 1.0f, 0.1f);
  EXPECT_TRUE(field.IsInUseRange(origin));  // 1 away, use_range 2
  // The position itself wins when it is nearer than every box.
  EXPECT_EQ(field.GetClosestPoint({0, 0, 9}), glm::vec3(0, 0, 4));
}

TEST_F(SelectableQuery, UseRangeIsInclusive) {
  Selectable& s = Place("well", {2, 0, 0});
  EXPECT_TRUE(s.IsInUseRange(origin));
  // The distance is 2.01 here, just past the use range of 2.
  EXPECT_FALSE(s.IsInUseRange({-0.01f, 0, 0}));
}

struct AutoCase {
  const char* name;
  SelectableType type;
  bool with_action;
  bool with_listener;
  bool found;
};

class AutoInteractCandidates : public SelectableQuery, public ::testing::WithParamInterface<AutoCase> {};

TEST_P(AutoInteractCandidates, NeedAUsableTypeAndSomethingToDo) {
  const AutoCase& c = GetParam();
  Selectable& s = Place("thing", {1, 0, 0}, [&](Selectable& sel) {
    sel.type = c.type;
    if (c.with_action) sel.actions = {&action};
  });
  if (c.with_listener) s.onUse.Add([](PlayerCharacter*) {});
  // The comparison is false for nullptr as well as for another object, so one line serves both
  // kinds of row.
  EXPECT_EQ(Selectable::GetNearestAutoInteract(origin, 10.0f) == &s, c.found);
}

// The two refusing types get both an action and a listener, so the type alone must rule them out.
// Row names become test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoInteractCandidates,
    ::testing::Values(AutoCase{"nothing_to_do", SelectableType::Interact, false, false, false},
                      AutoCase{"an_action", SelectableType::Interact, true, false, true},
                      AutoCase{"a_listener", SelectableType::Interact, false, true, true},
                      AutoCase{"surface_type", SelectableType::InteractSurface, true, false, true},
                      AutoCase{"cant_interact", SelectableType::CantInteract, true, true, false},
                      AutoCase{"cant_select", SelectableType::CantSelect, true, true, false}),
    [](const ::testing::TestParamInfo<AutoCase>& row) { return std::string(row.param.name); });

TEST_F(SelectableQuery, GroupsChangeAtRunTimeAndAnEmptyListMatchesNothing) {
  Selectable& fire = Place("firepit", {1, 0, 0}, [&](Selectable& s) { s.groups = {&stone}; });
  EXPECT_TRUE(fire.HasGroup(&stone));
  EXPECT_FALSE(fire.HasGroup(std::vector<const GroupData*>{}));
  EXPECT_EQ(Selectable::GetNearestGroup(std::vector<const GroupData*>{}, origin, 10.0f), nullptr);

  fire.AddGroup(&wood);
  fire.AddGroup(&wood);
  // `stone` plus one `wood`: adding a group twice keeps a single entry, so one `RemoveGroup` takes
  // it away again.
  EXPECT_EQ(fire.active_groups.size(), 2u);
  EXPECT_EQ(Selectable::GetNearestGroup(&wood, origin, 10.0f), &fire);
  fire.RemoveGroup(&wood);
  EXPECT_EQ(Selectable::GetNearestGroup(&wood, origin, 10.0f), nullptr);
  EXPECT_EQ(fire.groups.size(), 1u);  // the designer's list stays as it was
}

TEST_F(SelectableQuery, GetByUIDFindsOnlyActiveObjectsAndNeverTheEmptyUid) {
  Selectable& chest = Place("chest", {0, 0, 0}, [](Selectable& s) {
    s.object().AddComponent<UniqueID>().unique_id = "ChestUid00001";
  });
  Place("no uid", {0, 0, 0});
  EXPECT_EQ(chest.GetUID(), "ChestUid00001");
  EXPECT_EQ(Selectable::GetByUID("ChestUid00001"), &chest);
  EXPECT_EQ(Selectable::GetByUID(""), nullptr);
  // The lookup sees only active entries, so the chest is no longer found although it still exists.
  chest.SetActive(false, false);
  EXPECT_EQ(Selectable::GetByUID("ChestUid00001"), nullptr);
}

}  // namespace
}  // namespace tw
