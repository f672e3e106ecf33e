/*
 * Checks sphere and box overlap queries against a small scene: a ground slab, a ball on layer 4
 * and a trigger box. The queries share one output vector, so a result left over from the previous
 * query would fail the next comparison. Has looks a handle up where several colliders are found,
 * so those checks do not depend on result order.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "tests/engine/physics/PhysicsTestWorld.h"

using namespace tw::engine;
using tw::engine::test::PhysicsTestWorld;

namespace {

bool Has(const std::vector<ColliderHandle>& v, ColliderHandle h) { return std::find(v.begin(), v.end(), h) != v.end(); }

}  // namespace

TEST(Overlap, SphereAndBoxFindTouchedCollidersByMaskAndTriggerPolicy) {
  PhysicsTestWorld t;
  ColliderHandle ground = t.Ground(0);
  ColliderHandle rock = t.Add(ColliderShape::Sphere(0.5f), {0, 0.5f, 0}, 4);
  ColliderHandle zone = t.Box({3, 1, 0}, {2, 2, 2}, 0, true);
  std::vector<ColliderHandle> out;

  // The centres are 0.7 apart, so radii 0.5 + 0.5 touch, while 0.1 + 0.5 in the next query fall
  // short.
  t.world.OverlapSphere({0, 1.2f, 0}, 0.5f, PhysicsWorld::kAllLayers, QueryTriggers::Hit, out);
  EXPECT_EQ(out, std::vector<ColliderHandle>{rock});
  t.world.OverlapSphere({0, 1.2f, 0}, 0.1f, PhysicsWorld::kAllLayers, QueryTriggers::Hit, out);
  EXPECT_TRUE(out.empty());
  // This sphere reaches down to y = -0.7 and out to x = 2.7, past the zone's face at x = 2.
  t.world.OverlapSphere({1.5f, 0.5f, 0}, 1.2f, PhysicsWorld::kAllLayers, QueryTriggers::Hit, out);
  EXPECT_EQ(out.size(), 3u);
  EXPECT_TRUE(Has(out, ground) && Has(out, rock) && Has(out, zone));
  t.world.OverlapSphere({1.5f, 0.5f, 0}, 1.2f, PhysicsWorld::kAllLayers, QueryTriggers::Ignore, out);
  EXPECT_FALSE(Has(out, zone));
  t.world.OverlapSphere({1.5f, 0.5f, 0}, 1.2f, ~(1u << 4), QueryTriggers::Ignore, out);
  EXPECT_EQ(out, std::vector<ColliderHandle>{ground});
  // Wholly inside a box still overlaps it.
  t.world.OverlapSphere({3, 1, 0}, 0.2f, PhysicsWorld::kAllLayers, QueryTriggers::Hit, out);
  EXPECT_EQ(out, std::vector<ColliderHandle>{zone});

  t.world.OverlapBox({0, 2, 0}, {0.5f, 0.5f, 0.5f}, glm::quat(1, 0, 0, 0), PhysicsWorld::kAllLayers,
                     QueryTriggers::Hit, out);
  EXPECT_TRUE(out.empty());
  // The size is given as half extents: 2 - 1.2 = 0.8 dips below the rock's top at y = 1, while 0.5
  // stopped at 1.5.
  t.world.OverlapBox({0, 2, 0}, {0.5f, 1.2f, 0.5f}, glm::quat(1, 0, 0, 0), PhysicsWorld::kAllLayers,
                     QueryTriggers::Hit, out);
  EXPECT_EQ(out, std::vector<ColliderHandle>{rock});
  // A long thin box turned to lie along X reaches the zone.
  glm::quat lying = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
  t.world.OverlapBox({0, 1.5f, 0}, {0.1f, 2.5f, 0.1f}, lying, PhysicsWorld::kAllLayers, QueryTriggers::Hit, out);
  EXPECT_EQ(out, std::vector<ColliderHandle>{zone});
  t.world.OverlapBox({0, 1.5f, 0}, {0, 1, 1}, lying, PhysicsWorld::kAllLayers, QueryTriggers::Hit, out);
  EXPECT_TRUE(out.empty());
}
