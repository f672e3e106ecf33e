/*
 * Tests physics through game components instead of raw handles. The fixture owns a Runtime; tests
 * add colliders and rigidbodies to its objects, advance it by frames and look at the result
 * through transforms, trigger callbacks and downward rays. A box added to an active object can be
 * hit at once, while later edits to fields and transforms reach the world by a frame,
 * SyncTransforms or Refresh. The last tests fill components from JSON by way of the component
 * registry.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/Field.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsService.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace tw::engine;

namespace {

// Fifty frames make one second.
constexpr float kStep = 0.02f;

// Remembers every trigger enter its object hears of.
class TriggerLog : public Component {
 public:
  // Repeats are kept, so comparing the whole list checks how often an event came as well as from
  // whom.
  std::vector<std::string> entered;
  void OnTriggerEnter(Collider& other) override { entered.push_back(other.object().name); }
};

struct ComponentTest : ::testing::Test {
  Runtime rt;

  Object& Make(const std::string& name, glm::vec3 position) {
    Object& o = rt.CreateObject(name);
    o.transform.SetPosition(position);
    return o;
  }
  Object& Ground() {
    // One unit high and centred at -0.5, so the top lies at y 0.
    Object& g = Make("ground", {0, -0.5f, 0});
    g.AddComponent<BoxCollider>().size = {40, 1, 40};
    // The collider entered the world with its default size when it was added; Refresh puts the new
    // one in.
    g.GetComponent<BoxCollider>()->Refresh();
    return g;
  }
  // Returns the first collider straight down within 50 units, or null if the ray meets none.
  // Triggers don't count, as the ray keeps the default query setting.
  Collider* HitBelow(glm::vec3 from, LayerMask mask = LayerMask::All()) {
    RaycastHit hit;
    return Physics::Raycast(from, {0, -1, 0}, hit, 50.0f, mask) ? hit.collider : nullptr;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.Frame(kStep);
  }
};

}  // namespace

TEST_F(ComponentTest, CollidersFollowTheirObjectsLayerScaleAndFields) {
  Object& crate = Make("crate", {0, 0.5f, 0});
  auto& box = crate.AddComponent<BoxCollider>();
  EXPECT_EQ(HitBelow({0, 5, 0}), &box);

  crate.transform.SetPosition({3, 0.5f, 0});
  Physics::SyncTransforms();
  EXPECT_EQ(HitBelow({0, 5, 0}), nullptr);
  EXPECT_EQ(HitBelow({3, 5, 0}), &box);

  crate.SetLayer(6);
  Frames(1);
  EXPECT_EQ(HitBelow({3, 5, 0}, LayerMask(~(1u << 6))), nullptr);
  EXPECT_EQ(HitBelow({3, 5, 0}, LayerMask::Of(6)), &box);

  box.size = {4, 1, 1};
  crate.transform.SetLocalScale({1, 2, 1});
  Frames(1);
  RaycastHit hit;
  // The box now reaches from x 1 to 5, so 4.9 lies just inside the new width. Its height of 1,
  // doubled by the scale, puts the top at 0.5 + 1 = 1.5.
  ASSERT_TRUE(Physics::Raycast({4.9f, 5, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
  EXPECT_NEAR(box.GetBounds().Size().x, 4.0f, 1e-3f);

  // A collider standing still is not looked at from step to step: its change goes in by Refresh.
  box.is_trigger = true;
  box.Refresh();
  EXPECT_EQ(HitBelow({3, 5, 0}), nullptr);
  ASSERT_TRUE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, hit, 50.0f, LayerMask::All(), QueryTriggers::Hit));
  EXPECT_EQ(hit.collider, &box);
}

TEST_F(ComponentTest, DeactivatedDisabledAndDestroyedCollidersLeaveTheWorld) {
  Object& crate = Make("crate", {0, 0.5f, 0});
  auto& box = crate.AddComponent<BoxCollider>();
  PhysicsWorld& world = PhysicsService::Of(rt).World();
  EXPECT_EQ(world.ColliderCount(), 1u);

  crate.SetActive(false);
  EXPECT_EQ(HitBelow({0, 5, 0}), nullptr);
  EXPECT_TRUE(box.GetBounds().IsEmpty());
  crate.transform.SetPosition({2, 0.5f, 0});
  crate.SetActive(true);
  EXPECT_EQ(HitBelow({2, 5, 0}), &box) << "comes back where its object went meanwhile";

  box.SetEnabled(false);
  EXPECT_EQ(HitBelow({2, 5, 0}), nullptr);
  box.SetEnabled(true);
  EXPECT_EQ(HitBelow({2, 5, 0}), &box);

  rt.Destroy(crate);
  Frames(1);
  EXPECT_EQ(HitBelow({2, 5, 0}), nullptr);
  EXPECT_EQ(world.ColliderCount(), 0u);

  // An object created inactive only enters the world when first activated.
  Object& later = Make("later", {5, 0.5f, 0});
  // Must come before AddComponent, since a collider added to an active object enters the world
  // right away.
  later.SetActive(false);
  auto& ball = later.AddComponent<SphereCollider>();
  EXPECT_EQ(HitBelow({5, 5, 0}), nullptr);
  later.SetActive(true);
  EXPECT_EQ(HitBelow({5, 5, 0}), &ball);
}

TEST_F(ComponentTest, BodiesFallMoveTheirObjectAndStopBeingBodiesWhenDisabled) {
  Ground();
  Object& player = Make("player", {0, 3, 0});
  // The body comes first here; the capsule becomes its shape when it arrives.
  auto& rb = player.AddComponent<Rigidbody>();
  rb.freeze_rotation_x = rb.freeze_rotation_y = rb.freeze_rotation_z = true;
  auto& capsule = player.AddComponent<CapsuleCollider>();
  // Raising the centre by 1 puts the object's origin at the capsule's foot, so standing on the
  // ground means y 0.
  capsule.center = {0, 1, 0};
  // The capsule arrives second and still finds the body: each side now names the other.
  EXPECT_EQ(rb.GetShapeCollider(), &capsule);
  EXPECT_EQ(capsule.GetAttachedRigidbody(), &rb);
  EXPECT_FALSE(capsule.IsStatic());

  Frames(150);
  EXPECT_NEAR(player.transform.GetPosition().y, 0.0f, 0.03f);  // the capsule's foot on the ground
  EXPECT_LT(Transform::Angle(player.transform.GetRotation(), glm::quat(1, 0, 0, 0)), 0.5f);

  // Walkers set their velocity every step, as friction takes it away.
  for (int i = 0; i < 50; ++i) {
    rb.SetVelocity({1, 0, 0});
    Frames(1);
  }
  // Fifty frames at speed 1 would cover 1 unit; 0.8 leaves room for friction.
  EXPECT_GT(player.transform.GetPosition().x, 0.8f);

  // A script may also place the object; the body starts from there.
  player.transform.SetPosition({-4, 0, 0});
  Frames(1);
  EXPECT_LT(player.transform.GetPosition().x, -3.5f);

  rb.SetEnabled(false);
  EXPECT_TRUE(capsule.IsStatic());
  player.transform.SetPosition({-4, 5, 0});
  Frames(20);
  EXPECT_NEAR(player.transform.GetPosition().y, 5.0f, 1e-4f);
}

// Static colliders sleep in the world and are looked at only when they move: one moved long
// after it settled is met where it went, by bodies, rays and triggers alike.
TEST_F(ComponentTest, StaticCollidersMovedLongAfterTheyEnteredAreMetWhereTheyWent) {
  Object& shelf = Make("shelf", {20, 2, 0});
  shelf.AddComponent<BoxCollider>().size = {2, 0.2f, 2};
  Object& zone = Make("zone", {20, 5, 20});
  auto& zone_box = zone.AddComponent<BoxCollider>();
  zone_box.size = {2, 2, 2};
  zone_box.is_trigger = true;
  auto& heard = zone.AddComponent<TriggerLog>();
  Object& ball = Make("ball", {0, 4, 0});
  ball.AddComponent<Rigidbody>().use_gravity = false;
  ball.AddComponent<SphereCollider>().radius = 0.3f;
  Frames(100);

  shelf.transform.SetPosition({0, 2, 0});
  // The zone is 2 high, so at 4.5 it spans 3.5 to 5.5 and takes in the hanging ball.
  zone.transform.SetPosition({0, 4.5f, 0});
  Frames(1);
  EXPECT_EQ(heard.entered, std::vector<std::string>{"ball"});
  // Set on the field alone; the following frames pick it up without a Refresh.
  ball.GetComponent<Rigidbody>()->use_gravity = true;
  Frames(100);
  // The shelf is 0.2 thick around y 2, so its top is at 2.1 and the ball's centre rests one radius
  // higher, at 2.4.
  EXPECT_NEAR(ball.transform.GetPosition().y, 2.1f + 0.3f, 0.05f) << "lands on the shelf";
  // At x 0.8 the ray passes the ball, whose radius is 0.3, and still meets the shelf, which
  // reaches to 1.
  EXPECT_EQ(HitBelow({0.8f, 3, 0}), shelf.GetComponent<BoxCollider>());
}

TEST_F(ComponentTest, KinematicBodyIsMovedByScriptAndRidersComeAlong) {
  Object& cart = Make("cart", {0, 0.5f, 0});
  auto& rb = cart.AddComponent<Rigidbody>();
  rb.is_kinematic = true;
  cart.AddComponent<BoxCollider>();
  // A child of the cart with no body of its own, so its sphere belongs to the cart's.
  Object& hitbox = rt.CreateObject("hitbox", &cart);
  hitbox.transform.SetLocalPosition({0, 2, 0});
  auto& rider = hitbox.AddComponent<SphereCollider>();
  EXPECT_EQ(rider.GetAttachedRigidbody(), &rb);

  for (int i = 1; i <= 10; ++i) {
    rb.MovePosition({0.2f * static_cast<float>(i), 0.5f, 0});
    Frames(1);
  }
  EXPECT_NEAR(cart.transform.GetPosition().x, 2.0f, 1e-4f);
  EXPECT_NEAR(rider.GetBounds().Center().x, 2.0f, 1e-4f);
  // The sphere sits 2 above the cart, so the ray meets it first.
  EXPECT_EQ(HitBelow({2, 5, 0}), &rider);
}

TEST_F(ComponentTest, TriggerEnterReachesBothSidesOncePerContact) {
  Ground();
  Object& zone = Make("zone", {0, 1, 0});
  auto& zone_box = zone.AddComponent<BoxCollider>();
  zone_box.size = {2, 2, 2};
  zone_box.is_trigger = true;
  auto& zone_log = zone.AddComponent<TriggerLog>();

  Object& ball = Make("ball", {0, 5, 0});
  ball.AddComponent<SphereCollider>().radius = 0.3f;
  ball.AddComponent<Rigidbody>();
  auto& ball_log = ball.AddComponent<TriggerLog>();

  Frames(150);
  // The ball comes to rest at 0.3, still inside the zone's span of 0 to 2. One entry in each list
  // shows that staying inside is not reported again.
  EXPECT_EQ(zone_log.entered, std::vector<std::string>{"ball"});
  EXPECT_EQ(ball_log.entered, std::vector<std::string>{"zone"});
  EXPECT_NEAR(ball.transform.GetPosition().y, 0.3f, 0.02f) << "passes through the zone onto the ground";
}

TEST_F(ComponentTest, ATriggerHandlerMayDestroyEitherSide) {
  class Eater : public Component {
   public:
    void OnTriggerEnter(Collider& other) override { runtime().Destroy(other.object()); }
  };
  Object& zone = Make("zone", {0, 0, 0});
  auto& box = zone.AddComponent<BoxCollider>();
  box.size = {2, 2, 2};
  box.is_trigger = true;
  zone.AddComponent<Eater>();
  Object& ball = Make("ball", {0, 3, 0});
  ball.AddComponent<SphereCollider>();
  ball.AddComponent<Rigidbody>();
  ball.AddComponent<Eater>();
  Frames(60);
  // An empty scene needs both handlers to have run: the first destruction must not keep the second
  // side from hearing of the contact.
  EXPECT_EQ(rt.scene().objects().size(), 0u);
}

TEST_F(ComponentTest, MeshColliderTakesItsTrianglesFromAMesh) {
  Mesh quad;
  // Wound so that both triangles face up, towards the ray.
  quad.positions = {{-2, 0, -2}, {-2, 0, 2}, {2, 0, 2}, {2, 0, -2}};
  quad.indices = {0, 1, 2, 0, 2, 3};
  Object& floor = Make("floor", {0, 1, 0});
  auto& mc = floor.AddComponent<MeshCollider>();
  EXPECT_EQ(HitBelow({0, 5, 0}), nullptr);
  mc.SetMesh(quad);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({1, 5, 1}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, &mc);
  EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
}

TEST_F(ComponentTest, MeshColliderReadsItsMeshFromMedia) {
  Object& block = Make("block", {0, 0, 0});
  auto& mc = block.AddComponent<MeshCollider>();
  ReadContext ctx;
  const ComponentType* type = ComponentRegistry::Find("MeshCollider");
  // The registry's entry supplies both the field list and the pointer to read into. Reading sets
  // the field; the Refresh after it brings the mesh into the world.
  ASSERT_TRUE(ReadFields(nlohmann::json::parse(R"({"mesh": "cube"})"), type->self(&mc), type->fields, ctx));
  mc.Refresh();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, &mc);
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);  // the unit cube
}

TEST_F(ComponentTest, TemplatesDeclareCollidersByTheseNamesAndFields) {
  struct Case {
    const char* component;
    const char* json;
  } cases[] = {
      {"BoxCollider", R"({"center": [0, 1, 0], "is_trigger": true, "size": [2, 3, 4]})"},
      {"SphereCollider", R"({"center": [0, 1, 0], "radius": 2})"},
      {"CapsuleCollider", R"({"radius": 0.4, "height": 1.8, "direction": 2})"},
      {"MeshCollider", R"({"is_trigger": false})"},
      {"Rigidbody", R"({"mass": 2, "is_kinematic": true, "use_gravity": false, "freeze_rotation_x": true,
                       "freeze_rotation_y": true, "freeze_rotation_z": true, "drag": 1, "angular_drag": 0.5})"},
  };
  for (const Case& c : cases) {
    const ComponentType* type = ComponentRegistry::Find(c.component);
    ASSERT_NE(type, nullptr) << c.component;
    // This component belongs to no object: reading its fields needs only the instance and the
    // type's field list.
    std::unique_ptr<Component> comp = type->create();
    ReadContext ctx;
    std::vector<DataError> errors;
    ctx.errors = &errors;
    EXPECT_TRUE(ReadFields(nlohmann::json::parse(c.json), type->self(comp.get()), type->fields, ctx)) << c.component;
    EXPECT_TRUE(errors.empty()) << c.component << ": " << (errors.empty() ? "" : errors[0].ToString());
  }
}
