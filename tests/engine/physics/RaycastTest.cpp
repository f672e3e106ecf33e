/*
 * Checks ray queries against boxes, round shapes and meshes, including what they report and what
 * they skip. The fixture gives each test a new world and one hit record that successive casts
 * overwrite, so its fields must be checked before the next cast. Most vertical rays go through
 * Down, where the hit distance is the start height minus the surface height. Casts follow changes
 * to colliders directly, with no simulation step in between.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "tests/engine/physics/PhysicsTestWorld.h"

using namespace tw::engine;
using tw::engine::test::PhysicsTestWorld;

namespace {

constexpr uint32_t kAll = PhysicsWorld::kAllLayers;

struct RaycastTest : ::testing::Test {
  PhysicsTestWorld t;
  WorldHit hit;

  // Returns whether something was hit and leaves the details in the shared hit record. Triggers
  // are ignored unless the caller asks for them.
  bool Down(glm::vec3 from, float dist = 20.0f, uint32_t mask = kAll, QueryTriggers trig = QueryTriggers::Ignore) {
    return t.world.Raycast(from, {0, -1, 0}, dist, mask, trig, &hit);
  }
};

}  // namespace

TEST_F(RaycastTest, NearestHitReportsPointNormalDistanceAndCollider) {
  ColliderHandle ground = t.Ground();
  ColliderHandle crate = t.Box({2, 0.5f, 0}, {1, 1, 1});
  int tag = 0;
  t.world.SetUser(crate, &tag);

  // The crate spans y = 0 to 1, so a ray from y = 10 meets its top after 9 units, before the
  // ground below it.
  ASSERT_TRUE(Down({2, 10, 0}));
  EXPECT_EQ(hit.collider, crate);
  EXPECT_EQ(hit.user, &tag);
  EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
  EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);

  // The crate is 1 wide around x = 2, so its near face is at 1.5 and the normal points back along
  // the ray.
  ASSERT_TRUE(t.world.Raycast({-5, 0.5f, 0}, {1, 0, 0}, 20, kAll, QueryTriggers::Ignore, &hit));
  EXPECT_EQ(hit.collider, crate);
  EXPECT_NEAR(hit.point.x, 1.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);

  ASSERT_TRUE(Down({-3, 10, 0}));
  EXPECT_EQ(hit.collider, ground);
}

TEST_F(RaycastTest, MaskAndTriggerPolicyChooseWhatIsSeen) {
  ColliderHandle ground = t.Ground(0);
  ColliderHandle roof = t.Box({0, 3, 0}, {4, 0.2f, 4}, 5);
  ColliderHandle zone = t.Box({0, 6, 0}, {4, 2, 4}, 0, true);
  // From y = 10 the ray would meet the zone's top at 7, the roof's at 3.1 and the ground at 0, so
  // the expected collider is the highest one that passes both filters. The zone is on layer 0, so
  // the roof-layer mask drops it even when triggers are hit.
  struct Case {
    const char* name;
    uint32_t mask;
    QueryTriggers triggers;
    ColliderHandle expected;
  } cases[] = {
      {"all layers, triggers ignored", kAll, QueryTriggers::Ignore, roof},
      {"all layers, triggers hit", kAll, QueryTriggers::Hit, zone},
      {"roof layer left out", ~(1u << 5), QueryTriggers::Ignore, ground},
      {"roof layer left out, triggers hit", ~(1u << 5), QueryTriggers::Hit, zone},
      {"only the roof layer", 1u << 5, QueryTriggers::Hit, roof},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Down({0, 10, 0}, 20, c.mask, c.triggers)) << c.name;
    EXPECT_EQ(hit.collider, c.expected) << c.name;
  }
  // No collider is on layer 7, and the empty mask in the next check selects no layer, so both rays
  // miss.
  EXPECT_FALSE(Down({0, 10, 0}, 20, 1u << 7, QueryTriggers::Hit));
  EXPECT_FALSE(Down({0, 10, 0}, 20, 0, QueryTriggers::Hit));
}

TEST_F(RaycastTest, AllHitsComeNearestFirst) {
  ColliderHandle ground = t.Ground();
  ColliderHandle low = t.Box({0, 1, 0}, {1, 1, 1});
  ColliderHandle high = t.Box({0, 4, 0}, {1, 1, 1}, 2);
  ColliderHandle zone = t.Box({0, 7, 0}, {1, 1, 1}, 0, true);
  std::vector<WorldHit> hits;
  // The tops are at 7.5, 4.5, 1.5 and 0, giving distances 2.5, 5.5, 8.5 and 10. The creation order
  // differs, so the result must come from sorting by distance.
  t.world.RaycastAll({0, 10, 0}, {0, -1, 0}, 20, kAll, QueryTriggers::Hit, hits);
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(hits[0].collider, zone);
  EXPECT_EQ(hits[1].collider, high);
  EXPECT_EQ(hits[2].collider, low);
  EXPECT_EQ(hits[3].collider, ground);
  EXPECT_NEAR(hits[1].distance, 5.5f, 1e-3f);

  // Leaving out layer 2 drops the high box and ignoring triggers drops the zone. The vector still
  // holds four hits here, so a size of 2 also shows that old results are discarded.
  t.world.RaycastAll({0, 10, 0}, {0, -1, 0}, 20, ~(1u << 2), QueryTriggers::Ignore, hits);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider, low);
  // Short rays stop short.
  t.world.RaycastAll({0, 10, 0}, {0, -1, 0}, 6, kAll, QueryTriggers::Ignore, hits);
  // Six units reach the high box at 5.5 but not the low one at 8.5.
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].collider, high);
}

TEST_F(RaycastTest, RaysLeaveTheShapeTheyStartInWithoutSeeingIt) {
  ColliderHandle wall = t.Box({5, 1, 0}, {1, 2, 4});
  const ColliderShape shapes[] = {ColliderShape::Box({1, 2, 1}), ColliderShape::Sphere(0.6f),
                                  ColliderShape::Capsule(0.4f, 2.0f)};
  // The ray starts at the centre of the shape under test. Reporting the exit surface would give a
  // distance of 0.5 for the box, while the wall's near face is at 5 - 0.5 = 4.5.
  for (const ColliderShape& s : shapes) {
    ColliderHandle body = t.Add(s, {0, 1, 0});
    ASSERT_TRUE(t.world.Raycast({0, 1, 0}, {1, 0, 0}, 10, kAll, QueryTriggers::Ignore, &hit));
    EXPECT_EQ(hit.collider, wall);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    // Removed so that the next pass has a single shape around the ray's start.
    t.world.RemoveCollider(body);
  }
}

TEST_F(RaycastTest, DegenerateRaysNeverHit) {
  t.Ground();
  // Filled with a non-zero point so that the zero expected below proves a miss clears the record.
  hit.point = {1, 2, 3};
  EXPECT_FALSE(t.world.Raycast({0, 5, 0}, {0, 0, 0}, 10, kAll, QueryTriggers::Hit, &hit));
  EXPECT_EQ(hit.point, glm::vec3(0));
  EXPECT_FALSE(t.world.Raycast({0, 5, 0}, {0, -1, 0}, 0, kAll, QueryTriggers::Hit, &hit));
  EXPECT_FALSE(t.world.Raycast({0, 5, 0}, {0, -1, 0}, -3, kAll, QueryTriggers::Hit, &hit));
  EXPECT_FALSE(t.world.Raycast({0, 5, 0}, {NAN, -1, 0}, 10, kAll, QueryTriggers::Hit, &hit));
  // The ray ends at y = 0.1, just above the ground's top.
  EXPECT_FALSE(Down({0, 5, 0}, 4.9f));
  EXPECT_EQ(hit.point, glm::vec3(0));
  EXPECT_EQ(hit.distance, 0.0f);
}

TEST_F(RaycastTest, DisabledRemovedAndMovedCollidersAreSeenWhereTheyAre) {
  ColliderHandle ground = t.Ground();
  ColliderHandle crate = t.Box({0, 0.5f, 0}, {1, 1, 1});
  t.world.SetEnabled(crate, false);
  // A disabled collider keeps its handle and pose but is passed over, so the ray goes on to the
  // ground until the crate is enabled again.
  ASSERT_TRUE(Down({0, 10, 0}));
  EXPECT_EQ(hit.collider, ground);
  t.world.SetEnabled(crate, true);
  ASSERT_TRUE(Down({0, 10, 0}));
  EXPECT_EQ(hit.collider, crate);

  t.world.SetPose(crate, {{6, 0.5f, 0}});
  ASSERT_TRUE(Down({0, 10, 0}));
  EXPECT_EQ(hit.collider, ground);
  ASSERT_TRUE(Down({6, 10, 0}));
  EXPECT_EQ(hit.collider, crate);

  // A doubled scale doubles the box.
  t.world.SetPose(crate, {{6, 0, 0}, glm::quat(1, 0, 0, 0), glm::vec3(2)});
  // With its centre at y = 0 and scale 2 the crate reaches y = 1, above the ground.
  ASSERT_TRUE(Down({6, 10, 0}));
  EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
  // The scaled crate spans x = 5 to 7. Unscaled it would end at 6.5 and this ray would find the
  // ground.
  ASSERT_TRUE(Down({6.9f, 10, 0}));
  EXPECT_EQ(hit.collider, crate);

  t.world.RemoveCollider(crate);
  EXPECT_FALSE(t.world.IsValid(crate));
  ASSERT_TRUE(Down({6, 10, 0}));
  EXPECT_EQ(hit.collider, ground);
  // The freed slot comes back under a new generation, so the old handle stays dead.
  ColliderHandle again = t.Box({0, 0.5f, 0}, {1, 1, 1});
  // Reusing the index is what makes the generation necessary: without it the old handle would now
  // name the new crate.
  EXPECT_EQ(again.index, crate.index);
  EXPECT_FALSE(t.world.IsValid(crate));
  EXPECT_EQ(t.world.GetDesc(crate), nullptr);
}

TEST_F(RaycastTest, CentreOffsetAndRotationPlaceTheShape) {
  ColliderDesc d;
  d.shape = ColliderShape::Box({1, 1, 1});
  d.center = {0, 2, 0};
  glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
  // The offset turns with the pose: (0, 2, 0) becomes (-2, 0, 0), and adding the position (3, 0,
  // 0) puts the centre at (1, 0, 0).
  ColliderHandle h = t.world.AddCollider(d, {{3, 0, 0}, quarter});
  // Turned a quarter about Z, the offset points along -X.
  ASSERT_TRUE(Down({1, 10, 0}));
  EXPECT_EQ(hit.collider, h);
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
  // The box spans x = 0.5 to 1.5, so there is nothing at the pose's own origin.
  EXPECT_FALSE(Down({3, 10, 0}));
}

TEST_F(RaycastTest, MeshesAreTwoSidedAndKeepTheirWindingNormal) {
  // Both variants share the same corners. For 0, 1, 2 the cross product of the edges points to +Y,
  // and swapping the last two indices of a triangle flips it.
  auto quad = [](bool facing_up) {
    auto m = std::make_shared<TriangleMesh>();
    m->vertices = {{-2, 0, -2}, {-2, 0, 2}, {2, 0, 2}, {2, 0, -2}};
    m->indices = facing_up ? std::vector<uint32_t>{0, 1, 2, 0, 2, 3} : std::vector<uint32_t>{0, 2, 1, 0, 3, 2};
    return m;
  };
  ColliderHandle up = t.Add(ColliderShape::Mesh(quad(true)), {0, 0, 0});
  ColliderHandle down = t.Add(ColliderShape::Mesh(quad(false)), {10, 0, 0});
  ASSERT_TRUE(Down({0, 5, 0}));
  EXPECT_EQ(hit.collider, up);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
  ASSERT_TRUE(Down({10, 5, 0}));
  EXPECT_EQ(hit.collider, down);
  // The ray comes from above and meets the back of this quad, yet the normal is not turned towards
  // the ray.
  EXPECT_NEAR(hit.normal.y, -1.0f, 1e-4f);
  ASSERT_TRUE(t.world.Raycast({0, -5, 0}, {0, 1, 0}, 10, kAll, QueryTriggers::Ignore, &hit));
  EXPECT_EQ(hit.collider, up);

  // A scaled mesh is scaled; an empty or broken one is there but never hit.
  t.world.SetPose(up, {{0, 1, 0}, glm::quat(1, 0, 0, 0), glm::vec3(3)});
  // Scale 3 widens the quad's half width from 2 to 6, so x = 5 is now over it.
  EXPECT_TRUE(Down({5, 5, 0}));
  auto broken = std::make_shared<TriangleMesh>();
  broken->vertices = {{0, 0, 0}};
  // Indices 1 and 2 point past the single vertex. The collider is still created with a valid
  // handle, and rays pass it by.
  broken->indices = {0, 1, 2};
  ColliderHandle b = t.Add(ColliderShape::Mesh(broken), {20, 0, 0});
  EXPECT_TRUE(t.world.IsValid(b));
  EXPECT_FALSE(Down({20, 5, 0}));
}

TEST_F(RaycastTest, RoundShapesAreMetOnTheirSurface) {
  t.Add(ColliderShape::Sphere(1.0f), {0, 0, 0});
  // The capsule's height includes its caps: 3 tall gives ends at 1.5 from the centre, with the cap
  // centres at 1.0. The axis is Y unless a third argument of 0 or 2 selects X or Z.
  t.Add(ColliderShape::Capsule(0.5f, 3.0f), {10, 0, 0});
  t.Add(ColliderShape::Capsule(0.5f, 3.0f, 0), {20, 0, 0});
  glm::quat tipped = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
  t.Add(ColliderShape::Capsule(0.5f, 3.0f), {30, 0, 0}, 0, false, tipped);  // now along Z
  // Expected points come from circle geometry. At 0.5 off centre the unit sphere is met at x =
  // -sqrt(1 - 0.25) = -0.866. At 0.3 off the capsule's axis the cap is met at 1 + sqrt(0.25 -
  // 0.09) = 1.4, with normal (0.3, 0.4) / 0.5 = (0.6, 0.8).
  struct Case {
    const char* name;
    glm::vec3 from, dir, point, normal;
  } cases[] = {
      {"sphere off centre", {-5, 0.5f, 0}, {1, 0, 0}, {-0.8660254f, 0.5f, 0}, {-0.8660254f, 0.5f, 0}},
      {"capsule side", {5, 0.3f, 0}, {1, 0, 0}, {9.5f, 0.3f, 0}, {-1, 0, 0}},
      {"capsule top cap", {10, 5, 0}, {0, -1, 0}, {10, 1.5f, 0}, {0, 1, 0}},
      {"capsule cap edge", {10.3f, 5, 0}, {0, -1, 0}, {10.3f, 1.4f, 0}, {0.6f, 0.8f, 0}},
      {"capsule along X, end cap", {25, 0, 0}, {-1, 0, 0}, {21.5f, 0, 0}, {1, 0, 0}},
      {"capsule along X, from above", {20.5f, 5, 0}, {0, -1, 0}, {20.5f, 0.5f, 0}, {0, 1, 0}},
      {"capsule turned onto Z", {30, 0, -5}, {0, 0, 1}, {30, 0, -1.5f}, {0, 0, -1}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(t.world.Raycast(c.from, c.dir, 20, kAll, QueryTriggers::Ignore, &hit)) << c.name;
    EXPECT_NEAR(glm::distance(hit.point, c.point), 0.0f, 1e-4f) << c.name;
    EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0.0f, 1e-4f) << c.name;
    EXPECT_NEAR(hit.distance, glm::distance(c.from, c.point), 1e-4f) << c.name;
  }
}

TEST_F(RaycastTest, PosesThatAreNotNumbersAreRefused) {
  ColliderHandle ground = t.Ground();
  ColliderHandle crate = t.Box({5, 0.5f, 0}, {1, 1, 1});
  // A refused pose leaves the previous one in place, so the crate is still found at x = 5 below.
  t.world.SetPose(crate, {{NAN, 0, 0}});
  t.world.MovePosition(crate, {INFINITY, 0, 0});
  t.world.SetVelocity(crate, {NAN, 0, 0});
  ASSERT_TRUE(Down({5, 10, 0}));
  EXPECT_EQ(hit.collider, crate) << "stays where it was";
  // Creation with such a position still yields a valid handle, and the collider must not disturb
  // rays that hit others.
  ColliderHandle lost = t.Box({NAN, 0, 0}, {1, 1, 1});
  EXPECT_TRUE(t.world.IsValid(lost));
  ASSERT_TRUE(Down({-3, 10, 0}));
  EXPECT_EQ(hit.collider, ground);
  // Nothing is compared afterwards: the steps just have to complete with the lost collider in the
  // world.
  t.Steps(2);
}
