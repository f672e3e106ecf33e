/*
 * Checks the static ray helpers of PhysicsTool against small scenes built from boxes, quads and
 * capsules. The fixture owns the runtime and two result fields, distance and normal, which Detect
 * passes to DetectGround as outputs, so a test reads them right after the call. The expectations
 * pin down how ground is judged: short side rays decide whether there is ground, a longer centre
 * ray only joins the average, and a failed probe still writes neutral results. Later tests cover
 * layer masks, triggers, the search for a ground position and segment raycasts. Where a scene
 * changes between two probes without a frame, the tests sync physics by hand.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/PhysicsTool.h"

using namespace tw;
using tw::engine::BoxCollider;
using tw::engine::CapsuleCollider;
using tw::engine::Collider;
using tw::engine::MeshCollider;
using tw::engine::Object;

namespace {

constexpr glm::vec3 kUp{0, 1, 0};

// The fields start at 99 and 9, values no test expects, so a probe that fails without writing its
// outputs shows up. On failure the tests want a distance of 0 and a normal pointing up.
struct PhysicsToolTest : ::testing::Test {
  engine::Runtime rt;
  float distance = 99.0f;
  glm::vec3 normal{9.0f};

  Object& Box(const std::string& name, glm::vec3 position, glm::vec3 size, int layer = 0, Object* parent = nullptr) {
    Object& o = rt.CreateObject(name, parent);
    o.transform.SetPosition(position);
    o.SetLayer(layer);
    o.AddComponent<BoxCollider>().size = size;
    return o;
  }
  // The ground: a slab whose top is at y = top.
  Object& Ground(float top = 0.0f, int layer = 0) { return Box("ground", {0, top - 0.5f, 0}, {40, 1, 40}, layer); }
  // A walker whose feet are at its origin: capsule 2 high, radius 0.5, centre 1 up.
  Object& Body(glm::vec3 feet) {
    // The capsule is lifted by 1 so that the transform's position is the soles of the feet. Detect
    // relies on this when it starts its rays at position + kUp, the capsule's centre.
    Object& o = rt.CreateObject("body");
    o.transform.SetPosition(feet);
    auto& capsule = o.AddComponent<CapsuleCollider>();
    capsule.center = {0, 1, 0};
    return o;
  }
  // The player's probe: from the capsule centre, half its height plus 0.1 down.
  bool Detect(Object& body, LayerMask mask = LayerMask::All(), float hdist = 1.1f) {
    // With the defaults the short rays start 1 above the feet and reach 1.1 down, so they see
    // ground to 0.1 below the feet. The 0.5 puts the side rays at the capsule's radius. The
    // resulting distance is the ground's height relative to the feet, negative when the ground is
    // lower.
    return PhysicsTool::DetectGround(body.transform, body.transform.GetPosition() + kUp, hdist, 0.5f, mask, distance,
                                     normal);
  }
  // Winding decides the facing: for 0, 1, 2 the edges (0, 0, 6) and (6, 0, 6) have a cross product
  // along +Y, so the face looks up. Swapping the last two indices of both triangles turns it over.
  Object& Quad(const std::string& name, glm::vec3 position, bool facing_up, glm::quat rotation = glm::quat(1, 0, 0, 0)) {
    engine::Mesh m;
    m.positions = {{-3, 0, -3}, {-3, 0, 3}, {3, 0, 3}, {3, 0, -3}};
    m.indices = facing_up ? std::vector<uint32_t>{0, 1, 2, 0, 2, 3} : std::vector<uint32_t>{0, 2, 1, 0, 3, 2};
    Object& o = rt.CreateObject(name);
    o.transform.SetPositionAndRotation(position, rotation);
    o.AddComponent<MeshCollider>().SetMesh(m);
    return o;
  }
};

void ExpectVec(glm::vec3 a, glm::vec3 b, const char* what = "") {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

}  // namespace

TEST_F(PhysicsToolTest, GroundUnderABodyGivesItsHeightAndFacing) {
  Ground();
  Object& body = Body({0, 0.05f, 0});
  ASSERT_TRUE(Detect(body));
  // The feet are at 0.05 and the slab's top at 0, so the ground lies 0.05 below the feet.
  EXPECT_NEAR(distance, -0.05f, 1e-3f);
  ExpectVec(normal, kUp);

  // A tilted ground comes back as its own normal, whichever way its mesh is wound.
  for (bool up : {true, false}) {
    // A runtime for each winding keeps the flat ground and the other ramp out of the averaged
    // normal.
    engine::Runtime fresh;
    glm::quat tilt = glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 0, 1));
    Object& ramp = fresh.CreateObject("ramp");
    ramp.transform.SetRotation(tilt);
    engine::Mesh m;
    m.positions = {{-3, 0, -3}, {-3, 0, 3}, {3, 0, 3}, {3, 0, -3}};
    m.indices = up ? std::vector<uint32_t>{0, 1, 2, 0, 2, 3} : std::vector<uint32_t>{0, 2, 1, 0, 3, 2};
    ramp.AddComponent<MeshCollider>().SetMesh(m);
    Object& walker = fresh.CreateObject("walker");
    // The reach must be longer than the usual 1.1 here. On a 20 degree slope the downhill side
    // ray, 0.5 out, meets the ramp at -0.5 * tan(20) = -0.18, which is 1.18 below the start.
    ASSERT_TRUE(PhysicsTool::DetectGround(walker.transform, {0, 1, 0}, 1.5f, 0.5f, LayerMask::All(), distance, normal));
    ExpectVec(normal, tilt * kUp, up ? "wound up" : "wound down");
  }
}

TEST_F(PhysicsToolTest, StandingOnlyOnItsOwnColliderIsNoGround) {
  Object& body = Body({0, 0, 0});
  // Its own foot plate, a child, is all there is below; the long centre ray hits it too.
  Box("foot plate", {0, -0.05f, 0}, {2, 0.1f, 2}, 0, &body);
  RaycastHit hit;
  ASSERT_TRUE(PhysicsTool::RaycastCollision({0, 1, 0}, {0, -2.1f, 0}, hit));
  EXPECT_FALSE(Detect(body));
  ExpectVec(normal, kUp);
  EXPECT_EQ(distance, 0.0f);

  // Real ground under the plate counts again, through the gaps the plate leaves.
  Ground(-0.5f);
  // Half the new width is 0.2, less than the 0.5 of the side rays, so these now pass beside the
  // plate while the centre ray still hits it.
  body.transform.Find("foot plate")->object().GetComponent<BoxCollider>()->size = {0.4f, 0.1f, 0.4f};
  engine::Physics::SyncTransforms();
  // The side rays need 1.5 to get from 1 down to -0.5. The default 1.1 would stop at -0.1, so the
  // reach is raised to 1.6.
  ASSERT_TRUE(Detect(body, LayerMask::All(), 1.6f));
  // Four side rays reach the ground at -0.5; the long centre ray meets the plate at 0.
  EXPECT_NEAR(distance, (4 * -0.5f + 0.0f) / 5.0f, 1e-3f);
}

TEST_F(PhysicsToolTest, SideRaysAloneFindGroundAndTheLongRayJoinsTheMean) {
  Object& body = Body({0, 0, 0});
  // The rails are 0.2 wide and sit at x = -0.5 and 0.5, so two of the four side rays land on them
  // and the two along Z fall through the gap.
  Box("left rail", {-0.5f, -0.05f, 0}, {0.2f, 0.1f, 0.2f});
  Box("right rail", {0.5f, -0.05f, 0}, {0.2f, 0.1f, 0.2f});
  ASSERT_TRUE(Detect(body));
  EXPECT_NEAR(distance, 0.0f, 1e-3f);  // the two rails alone

  // A stone below the centre, beyond the short rays but within the long one.
  Box("stone", {0, -0.85f, 0}, {0.2f, 0.1f, 0.2f});
  engine::Physics::SyncTransforms();
  ASSERT_TRUE(Detect(body));
  // The stone's top is at -0.8, 1.8 below the start of the rays. Two rails at 0 and the stone give
  // -0.8 / 3 = -0.267.
  EXPECT_NEAR(distance, (0.0f + 0.0f - 0.8f) / 3.0f, 1e-3f);
  ExpectVec(normal, kUp);

  // The stone alone is found only by the long ray, which never counts by itself.
  rt.DestroyImmediate(*body.scene().FindObject("left rail"));
  rt.DestroyImmediate(*body.scene().FindObject("right rail"));
  EXPECT_FALSE(Detect(body));
  EXPECT_EQ(distance, 0.0f);
  ExpectVec(normal, kUp);
}

TEST_F(PhysicsToolTest, DownwardFacingGroundIsFlippedBeforeAveraging) {
  Quad("upside-down floor", {0, 0, 0}, false);
  RaycastHit hit;
  // The ray reports the mesh from its back side and leaves the normal as it is, so the turning up
  // has to happen in DetectGround.
  ASSERT_TRUE(PhysicsTool::RaycastCollision({0, 1, 0}, {0, -2, 0}, hit));
  EXPECT_LT(hit.normal.y, 0.0f) << "the mesh really faces down";
  Object& body = Body({0, 0, 0});
  ASSERT_TRUE(Detect(body));
  ExpectVec(normal, kUp);

  // The flip negates the whole vector, X and Z included, rather than just Y. There is no tolerance
  // around zero: a Y of -0.0001 is enough to turn it.
  struct Case {
    glm::vec3 in, out;
  } cases[] = {
      {{0, -1, 0}, {0, 1, 0}},
      {{0.6f, -0.8f, 0}, {-0.6f, 0.8f, 0}},
      {{0, -0.0001f, 1}, {0, 0.0001f, -1}},
      {{0.6f, 0.8f, 0}, {0.6f, 0.8f, 0}},
      {{1, 0, 0}, {1, 0, 0}},  // a Y of zero is not below zero
  };
  for (const Case& c : cases) ExpectVec(PhysicsTool::FlipNormalUp(c.in), c.out);
}

TEST_F(PhysicsToolTest, GroundOutsideTheMaskAndTriggersAreNotGround) {
  Ground(0.0f, 3);
  Box("zone", {0, 0.2f, 0}, {4, 0.4f, 4}).GetComponent<BoxCollider>()->is_trigger = true;
  Object& body = Body({0, 0, 0});
  // The zone is on layer 0, which this mask includes, and its top is above the feet. It is being a
  // trigger that keeps it from counting.
  EXPECT_FALSE(Detect(body, LayerMask(~(1u << 3))));
  ASSERT_TRUE(Detect(body, LayerMask::Of(3)));
  EXPECT_NEAR(distance, 0.0f, 1e-3f);
}

TEST_F(PhysicsToolTest, FindGroundPositionTakesTheFirstSurfaceBelow) {
  Ground(0.0f, 0);
  Box("cart on layer 4", {5, 1, 0}, {2, 2, 2}, 4);
  Box("roof on layer 31", {-5, 3, 0}, {2, 0.2f, 2}, 31);
  const LayerMask ground = LayerMask::Of(0);
  // The ray starts max_y above pos and its first hit decides. A hit on a layer outside the mask
  // still writes the hit point but returns false, as with the cart, whose top at 2 is reported. A
  // miss writes zero over the 7s. In the roof cases a start at 1 + 10 = 11 meets the roof's top at
  // 3.1, while 1 + 1.5 = 2.5 is already under its lower face at 2.9.
  struct Case {
    const char* name;
    glm::vec3 pos;
    float max_y;
    LayerMask mask;
    bool found;
    glm::vec3 ground_pos;
  } cases[] = {
      {"plain ground", {1, 0.5f, 2}, 10, ground, true, {1, 0, 2}},
      {"a cart on another layer is in the way", {5, 0.5f, 0}, 10, ground, false, {5, 2, 0}},
      {"the cart's layer is allowed", {5, 0.5f, 0}, 10, LayerMask(ground.bits | (1u << 4)), true, {5, 2, 0}},
      {"all layers still leave layer 31 out", {-5, 1, 0}, 10, LayerMask::All(), false, {-5, 3.1f, 0}},
      {"under the roof the ray starts below it", {-5, 1, 0}, 1.5f, LayerMask::All(), true, {-5, 0, 0}},
      {"empty space", {100, 0, 100}, 10, LayerMask::All(), false, {0, 0, 0}},
      {"ground beyond reach", {0, 30, 0}, 10, LayerMask::All(), false, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    glm::vec3 pos{7, 7, 7};
    EXPECT_EQ(PhysicsTool::FindGroundPosition(c.pos, c.max_y, c.mask, pos), c.found) << c.name;
    ExpectVec(pos, c.ground_pos, c.name);
  }
  glm::vec3 pos;
  EXPECT_TRUE(PhysicsTool::FindGroundPosition({1, 0.5f, 2}, 10, pos)) << "the short form takes every layer";
  EXPECT_FALSE(PhysicsTool::FindGroundPosition({-5, 1, 0}, 10, pos));
}

// The second argument is both direction and reach. The wall's near face is at 5 - 0.5 = 4.5, so a
// vector of length 5 hits and one of 4.4 falls short. The zone in between is a trigger and is
// passed through.
TEST_F(PhysicsToolTest, SegmentRaycastsReachExactlyTheirLength) {
  Box("wall", {5, 1, 0}, {1, 2, 4}, 2);
  Box("zone", {2, 1, 0}, {1, 2, 4}).GetComponent<BoxCollider>()->is_trigger = true;
  RaycastHit hit;
  ASSERT_TRUE(PhysicsTool::RaycastCollision({0, 1, 0}, {5, 0, 0}, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_EQ(hit.collider->object().name, "wall");
  EXPECT_FALSE(PhysicsTool::RaycastCollision({0, 1, 0}, {4.4f, 0, 0}, hit));
  // A miss must clear the result of the hit before it, or a caller would read the old wall.
  EXPECT_EQ(hit.collider, nullptr);
  ExpectVec(hit.point, {0, 0, 0});
  EXPECT_FALSE(PhysicsTool::RaycastCollision({0, 1, 0}, {0, 0, 0}, hit));
  EXPECT_TRUE(PhysicsTool::RaycastCollisionLayer({0, 1, 0}, {10, 0, 0}, LayerMask::Of(2), hit));
  EXPECT_FALSE(PhysicsTool::RaycastCollisionLayer({0, 1, 0}, {10, 0, 0}, LayerMask(~(1u << 2)), hit));
}

TEST(PhysicsToolLayers, MaskArithmeticKeepsLayer31Out) {
  // The mask is a set of bits, so layer 0 is not in mask 2, which holds layer 1. Layer numbers
  // wrap at 32: layer 32 tests bit 0, 33 gives the mask 2, and -1 gives bit 31. Layer 31 has a
  // mask of its own but is refused by the membership test even when its bit is set.
  struct Case {
    int layer;
    uint32_t mask;
    bool inside;
  } cases[] = {
      {0, 1, true},          {0, 2, false},          {5, 1u << 5, true},       {30, 0xffffffffu, true},
      {31, 0xffffffffu, false}, {31, 1u << 31, false}, {3, 0xfffffff7u, false},  {32, 1, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PhysicsTool::IsLayerIsInLayerMask(c.layer, LayerMask(c.mask)), c.inside) << c.layer << " in " << c.mask;
  }
  EXPECT_EQ(PhysicsTool::LayerToLayerMask(0).bits, 1u);
  EXPECT_EQ(PhysicsTool::LayerToLayerMask(31).bits, 1u << 31);
  EXPECT_EQ(PhysicsTool::LayerToLayerMask(33).bits, 2u);
  EXPECT_EQ(PhysicsTool::LayerToLayerMask(-1).bits, 1u << 31);
}
