/*
 * Checks when the world reports that a collider has entered a trigger. The fixture places a
 * trigger box and a kinematic sphere, and WalkTo moves the sphere and gathers the enters after
 * each step, so the size of seen counts contacts over the whole test.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestWorld.h"

using namespace tw::engine;
using tw::engine::test::PhysicsTestWorld;

namespace {

struct TriggerTest : ::testing::Test {
  PhysicsTestWorld t;
  ColliderHandle zone, walker;
  std::vector<TriggerContact> seen;

  void SetUp() override {
    // The zone spans x = -1 to 1, so the sphere of radius 0.4 touches it from about x = -1.4 and
    // starts well outside.
    zone = t.Box({0, 1, 0}, {2, 2, 2}, 0, true);
    walker = t.Add(ColliderShape::Sphere(0.4f), {-5, 1, 0});
    BodyDesc kinematic;
    kinematic.is_kinematic = true;
    t.world.AddBody(walker, kinematic);
  }
  // Walks the kinematic sphere in a straight line, collecting every enter.
  void WalkTo(float x, int steps) {
    float start = t.world.GetPose(walker).position.x;
    for (int i = 1; i <= steps; ++i) {
      // Interpolating from the start avoids piling up rounding errors, and the last step lands on
      // x.
      t.world.MovePosition(walker, {start + (x - start) * static_cast<float>(i) / static_cast<float>(steps), 1, 0});
      t.world.Step();
      for (const TriggerContact& c : t.world.TriggerEnters()) seen.push_back(c);
    }
  }
};

}  // namespace

TEST_F(TriggerTest, EnterIsReportedOnceForEachNewContact) {
  WalkTo(0, 50);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].trigger, zone);
  EXPECT_EQ(seen[0].other, walker);
  WalkTo(0.5f, 20);  // still inside
  EXPECT_EQ(seen.size(), 1u);
  WalkTo(5, 50);
  EXPECT_EQ(seen.size(), 1u);
  WalkTo(0, 50);  // back in: a new contact
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(TriggerTest, SwitchingEitherSideOffAndOnStartsAFreshContact) {
  WalkTo(0, 50);
  ASSERT_EQ(seen.size(), 1u);
  t.world.SetEnabled(zone, false);
  // Stepping while the zone is off lets the world drop the old contact, so enabling it counts as a
  // new enter.
  t.Steps(2);
  t.world.SetEnabled(zone, true);
  WalkTo(0.1f, 2);
  EXPECT_EQ(seen.size(), 2u);
  t.world.RemoveCollider(walker);
  t.Steps(2);
  EXPECT_TRUE(t.world.TriggerEnters().empty());
}

TEST_F(TriggerTest, FallingBodyPassesThroughTheZoneOntoTheGround) {
  t.Ground();
  ColliderHandle ball = t.Ball({0, 4, 0}, 0.3f);
  int enters = 0;
  for (int i = 0; i < 150; ++i) {
    t.world.Step();
    for (const TriggerContact& c : t.world.TriggerEnters()) enters += c.other == ball;
  }
  // The ball comes to rest still inside the zone, which reaches down to the ground, so it enters
  // once.
  EXPECT_EQ(enters, 1);
  EXPECT_NEAR(t.world.GetPose(ball).position.y, 0.3f, 0.02f);
}

TEST_F(TriggerTest, StaticCollidersDoNotTriggerEachOther) {
  // This box overlaps the zone but neither has a body, and the walker stays out of reach.
  t.Box({0, 1, 0}, {1, 1, 1});
  t.Steps(3);
  EXPECT_TRUE(t.world.TriggerEnters().empty());
}
