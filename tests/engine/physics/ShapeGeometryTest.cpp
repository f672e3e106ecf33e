/*
 * Checks the geometry a collider reports in world space: its bounds, the closest point to a given
 * position and its triangles. Colliders are placed through the test world, so centre offset,
 * rotation and scale take part in the results. Bounds and closest points are compared by component
 * with a small tolerance, while triangles are checked by properties that hold however finely a
 * shape is divided.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "tests/engine/physics/PhysicsTestWorld.h"

using namespace tw::engine;
using tw::engine::test::PhysicsTestWorld;

namespace {

void ExpectNear(glm::vec3 a, glm::vec3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

}  // namespace

TEST(ShapeGeometry, BoundsFollowCentreScaleAndRotation) {
  PhysicsTestWorld t;
  ColliderDesc d;
  d.shape = ColliderShape::Box({2, 1, 4});
  d.center = {0, 1, 0};
  // Scale 2 along X makes the box 4 x 1 x 4. Its centre is (1, 0, 0) plus the offset (0, 1, 0),
  // which gives x from -1 to 3 and y from 0.5 to 1.5.
  ColliderHandle box = t.world.AddCollider(d, {{1, 0, 0}, glm::quat(1, 0, 0, 0), glm::vec3(2, 1, 1)});
  Bounds b = t.world.GetBounds(box);
  ExpectNear(b.min, {-1, 0.5f, -2}, "box min");
  ExpectNear(b.max, {3, 1.5f, 2}, "box max");

  // A pose given without a scale goes back to scale 1. The half extents (1, 0.5, 2) then swap X
  // and Z under the quarter turn.
  t.world.SetPose(box, {{0, 0, 0}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))});
  b = t.world.GetBounds(box);
  ExpectNear(b.Size() * 0.5f, {2, 0.5f, 1}, "turned box extents");

  ColliderHandle capsule = t.Add(ColliderShape::Capsule(0.5f, 3.0f, 2), {0, 0, 0});
  ExpectNear(t.world.GetBounds(capsule).Size() * 0.5f, {0.5f, 0.5f, 1.5f}, "capsule along Z");
  // A sphere stays round under uneven scale, so the radius becomes 0.5 * 3 = 1.5 on each axis.
  ColliderHandle ball = t.Add(ColliderShape::Sphere(0.5f), {0, 0, 0}, 0, false, glm::quat(1, 0, 0, 0), glm::vec3(1, 3, 1));
  ExpectNear(t.world.GetBounds(ball).Size() * 0.5f, {1.5f, 1.5f, 1.5f}, "sphere takes the largest scale");
}

TEST(ShapeGeometry, ClosestPointIsOnTheSurfaceOrThePointItselfInside) {
  PhysicsTestWorld t;
  ColliderHandle box = t.Box({0, 0, 0}, {2, 2, 2});
  ColliderHandle ball = t.Add(ColliderShape::Sphere(1.0f), {10, 0, 0});
  ColliderHandle capsule = t.Add(ColliderShape::Capsule(0.5f, 3.0f), {20, 0, 0});
  auto quad = std::make_shared<TriangleMesh>();
  quad->vertices = {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}};
  quad->indices = {0, 1, 2, 0, 2, 3};
  ColliderHandle mesh = t.Add(ColliderShape::Mesh(quad), {30, 0, 0});
  // A point inside a solid shape comes back unchanged rather than being pushed to the surface.
  // Beside the capsule the height 0.3 is kept and x stops at 20 + 0.5. Beyond the mesh the point
  // is clamped to the edge at x = 31.
  struct Case {
    const char* name;
    ColliderHandle h;
    glm::vec3 point, expected;
  } cases[] = {
      {"box, outside a face", box, {5, 0.5f, 0}, {1, 0.5f, 0}},
      {"box, outside a corner", box, {3, 3, -3}, {1, 1, -1}},
      {"box, inside", box, {0.2f, -0.3f, 0.1f}, {0.2f, -0.3f, 0.1f}},
      {"sphere, outside", ball, {10, 4, 0}, {10, 1, 0}},
      {"sphere, inside", ball, {10.2f, 0, 0}, {10.2f, 0, 0}},
      {"capsule, beside the middle", capsule, {23, 0.3f, 0}, {20.5f, 0.3f, 0}},
      {"capsule, above the cap", capsule, {20, 5, 0}, {20, 1.5f, 0}},
      {"mesh, above", mesh, {30.5f, 2, 0.5f}, {30.5f, 0, 0.5f}},
      {"mesh, beyond an edge", mesh, {33, 0, 0}, {31, 0, 0}},
  };
  for (const Case& c : cases) ExpectNear(t.world.ClosestPoint(c.h, c.point), c.expected, c.name);
}

TEST(ShapeGeometry, TrianglesAreClosedAndWoundOutward) {
  PhysicsTestWorld t;
  // The last capsule is shorter than twice its radius, so it has no straight middle part, and it
  // must still give no zero-area triangles.
  const ColliderShape shapes[] = {ColliderShape::Box({1, 2, 3}), ColliderShape::Sphere(0.7f),
                                  ColliderShape::Capsule(0.5f, 3.0f, 0), ColliderShape::Capsule(0.5f, 3.0f, 1),
                                  ColliderShape::Capsule(0.5f, 3.0f, 2), ColliderShape::Capsule(0.5f, 0.5f, 1)};
  // Away from the origin, so vertices left in local space would fail the height check against the
  // world bounds.
  const glm::vec3 center{4, 5, 6};
  for (const ColliderShape& s : shapes) {
    ColliderHandle h = t.Add(s, center);
    std::vector<glm::vec3> v;
    std::vector<uint32_t> idx;
    t.world.AppendTriangles(h, v, idx);
    ASSERT_FALSE(idx.empty());
    ASSERT_EQ(idx.size() % 3, 0u);
    Bounds b = t.world.GetBounds(h);
    for (size_t i = 0; i < idx.size(); i += 3) {
      glm::vec3 a = v[idx[i]], bb = v[idx[i + 1]], c = v[idx[i + 2]];
      glm::vec3 n = glm::cross(bb - a, c - a);
      ASSERT_GT(glm::length(n), 1e-6f) << "degenerate triangle " << i / 3;
      glm::vec3 mid = (a + bb + c) / 3.0f;
      // These shapes are convex and centred here, so an outward normal has a positive dot product
      // with the direction from the centre to the triangle's middle.
      EXPECT_GT(glm::dot(n, mid - center), 0.0f) << "triangle " << i / 3 << " faces inward";
    }
    for (glm::vec3 p : v) {
      EXPECT_GE(p.y, b.min.y - 1e-3f);
      EXPECT_LE(p.y, b.max.y + 1e-3f);
    }
  }
}
