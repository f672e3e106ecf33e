/*
 * Checks how switching a selectable off and on, or destroying it, changes the two static lists
 * behind GetAll and GetAllActive, and which behaviours on its object keep running. Tests place
 * selectables through the fixture, switch them with SetActive, and step the runtime by hand where
 * a frame count or a deferred destruction matters. SetActive's first argument is the wanted state;
 * the second says whether the object itself is switched along with its components. The flags
 * always_run_scripts and dont_optimize each override part of that. The lists belong to the class,
 * not to a runtime, so entries left behind would show up in a later test.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "tests/game/world/WorldFixture.h"

namespace tw {
namespace {

using test::WorldFixture;

// A game behaviour on a selectable's object: the distance pass switches it with the object.
class Wanderer : public engine::Component {
 public:
  // Goes up once per OnFrame call, so a test can tell a behaviour that really ran from one that is
  // merely marked enabled.
  int frames = 0;
  void OnFrame() override { ++frames; }
};

struct SelectableActive : WorldFixture {
  // Each object gets one game behaviour and one engine component, so a test can show that
  // switching treats the two differently.
  Selectable& WithBehaviours(const std::string& name, bool always_run_scripts = false, bool dont_optimize = false) {
    return Place(name, {0, 0, 0}, [&](Selectable& s) {
      s.always_run_scripts = always_run_scripts;
      s.dont_optimize = dont_optimize;
      s.object().AddComponent<Wanderer>();
      s.object().AddComponent<engine::BoxCollider>();
    });
  }
};

TEST_F(SelectableActive, TheActiveListFollowsCreationSwitchingAndDestruction) {
  Selectable& a = Place("a", {1, 0, 0});
  Selectable& b = Place("b", {2, 0, 0});
  Selectable& c = Place("c", {3, 0, 0});
  ExpectInvariant();
  EXPECT_EQ(Selectable::GetAll(), (std::vector<Selectable*>{&a, &b, &c}));

  // The active list goes from a, b, c to c alone, and a then re-enters at the end, giving c, a.
  // The full list keeps creation order throughout.
  a.SetActive(false, false);
  ExpectInvariant();
  b.SetActive(false, true);
  ExpectInvariant();
  a.SetActive(true, false);
  a.SetActive(true, false);  // already on: no second entry
  ExpectInvariant();
  EXPECT_EQ(Selectable::GetAllActive(), (std::vector<Selectable*>{&c, &a}));
  EXPECT_EQ(Selectable::GetAll(), (std::vector<Selectable*>{&a, &b, &c}));

  rt.Destroy(c.object());
  rt.Destroy(b.object());  // an inactive one goes from both lists too
  // Destroy is deferred, so the lists are compared only after a frame has carried it out.
  rt.Frame(0.02f);
  ExpectInvariant();
  EXPECT_EQ(Selectable::GetAll(), (std::vector<Selectable*>{&a}));
  EXPECT_EQ(Selectable::GetAllActive(), (std::vector<Selectable*>{&a}));
}

TEST_F(SelectableActive, ManySwitchesKeepTheListsInOrder) {
  std::vector<Selectable*> made;
  for (int i = 0; i < 200; ++i) made.push_back(&Place("s" + std::to_string(i), {float(i), 0, 0}));
  // Switching off the 100 even ones leaves the odd ones in order; every fourth then returns behind
  // them, so 150 entries are expected: 1, 3, ... 199, 0, 4, ... 196.
  for (int i = 0; i < 200; i += 2) made[i]->SetActive(false, false);
  ExpectInvariant();
  for (int i = 0; i < 200; i += 4) made[i]->SetActive(true, false);
  ExpectInvariant();
  std::vector<Selectable*> expected;
  for (int i = 1; i < 200; i += 2) expected.push_back(made[i]);
  for (int i = 0; i < 200; i += 4) expected.push_back(made[i]);
  EXPECT_EQ(Selectable::GetAllActive(), expected);
  EXPECT_EQ(Selectable::GetAll(), made);
}

TEST_F(SelectableActive, SwitchingOffDisablesTheGameBehavioursButNotTheEngineParts) {
  Selectable& s = WithBehaviours("cow");
  auto* wanderer = s.object().GetComponent<Wanderer>();
  auto* box = s.object().GetComponent<engine::BoxCollider>();
  ASSERT_EQ(s.scripts.size(), 2u);  // the selectable and the wanderer
  rt.Frame(0.02f);
  // Set by hand so that the check below proves switching off clears it.
  s.is_hovered = true;

  s.SetActive(false, false);
  EXPECT_FALSE(s.is_active);
  EXPECT_FALSE(s.is_hovered);
  EXPECT_FALSE(s.IsEnabled());
  EXPECT_FALSE(wanderer->IsEnabled());
  EXPECT_TRUE(box->IsEnabled());
  EXPECT_TRUE(s.object().IsActiveSelf());
  rt.Frame(0.02f);
  // Still 1, from the frame before the switch: the disabled behaviour missed the second frame.
  EXPECT_EQ(wanderer->frames, 1);

  s.SetActive(true, false);
  EXPECT_TRUE(s.IsActive());
  EXPECT_TRUE(wanderer->IsEnabled());
  rt.Frame(0.02f);
  EXPECT_EQ(wanderer->frames, 2);
}

TEST_F(SelectableActive, TurningOffTheObjectStopsAllOfItUnlessScriptsAlwaysRun) {
  Selectable& off = WithBehaviours("rock");
  Selectable& kept = WithBehaviours("chicken", /*always_run_scripts=*/true);
  rt.Frame(0.02f);
  // Both get the same call, so always_run_scripts alone accounts for the different outcomes.
  off.SetActive(false, true);
  kept.SetActive(false, true);
  rt.Frame(0.02f);

  EXPECT_FALSE(off.object().IsActiveSelf());
  EXPECT_EQ(off.object().GetComponent<Wanderer>()->frames, 1);

  // The selectable itself still leaves the list and is disabled; the rest keeps running.
  EXPECT_TRUE(kept.object().IsActiveSelf());
  EXPECT_FALSE(kept.IsEnabled());
  EXPECT_FALSE(InActiveList(kept));
  EXPECT_TRUE(kept.AreScriptsActive());
  EXPECT_FALSE(off.AreScriptsActive());
  // One frame before the switch and one after it.
  EXPECT_EQ(kept.object().GetComponent<Wanderer>()->frames, 2);
  ExpectInvariant();

  off.SetActive(true, true);
  EXPECT_TRUE(off.object().IsActiveSelf());
  EXPECT_TRUE(off.IsActive());
  ExpectInvariant();
}

TEST_F(SelectableActive, AlwaysRunScriptsKeepsBehavioursOnWhenOnlyTheComponentIsSwitched) {
  Selectable& s = WithBehaviours("dog", /*always_run_scripts=*/true);
  s.SetActive(false, false);
  EXPECT_FALSE(s.IsEnabled());
  EXPECT_TRUE(s.object().GetComponent<Wanderer>()->IsEnabled());
  EXPECT_FALSE(InActiveList(s));
}

TEST_F(SelectableActive, ADontOptimizeObjectIsNeverSwitchedOff) {
  Selectable& s = WithBehaviours("house", false, /*dont_optimize=*/true);
  s.SetActive(false, true);
  s.SetActive(false, false);
  EXPECT_TRUE(s.IsActive());
  EXPECT_TRUE(s.object().IsActiveSelf());
  EXPECT_TRUE(s.object().GetComponent<Wanderer>()->IsEnabled());
  EXPECT_TRUE(InActiveList(s));
}

TEST_F(SelectableActive, DestroyFiresAtOnceAndRemovesWhenTheDelayIsOver) {
  Selectable& s = Place("tree", {0, 0, 0});
  int fired = 0;
  s.onDestroy.Add([&] { ++fired; });
  // The reference turns false once the object is gone; s dangles from then on, so the last checks
  // use only the reference and the lists.
  engine::Ref<engine::Object> tree(s.object());
  s.Destroy(0.1f);
  EXPECT_EQ(fired, 1);
  rt.Frame(0.02f);
  ASSERT_TRUE(tree);
  EXPECT_TRUE(InActiveList(s));
  // With the earlier frame this makes six of 0.02, or 0.12 seconds, just past the 0.1 delay.
  for (int i = 0; i < 5; ++i) rt.Frame(0.02f);
  EXPECT_FALSE(tree);
  EXPECT_TRUE(Selectable::GetAll().empty());
  EXPECT_TRUE(Selectable::GetAllActive().empty());
}

TEST_F(SelectableActive, TheRegistriesAreEmptyAfterTheRuntimeShutsDown) {
  {
    // A second runtime beside the fixture's own; the inner scope ends its life before the lists
    // are checked.
    engine::Runtime other;
    engine::Object& o = other.CreateObject("o");
    o.AddComponent<Selectable>();
    EXPECT_EQ(Selectable::GetAll().size(), 1u);
  }
  EXPECT_TRUE(Selectable::GetAll().empty());
  EXPECT_TRUE(Selectable::GetAllActive().empty());
}

}  // namespace
}  // namespace tw
