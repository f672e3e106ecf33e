#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/controls/PlayerControls.h"
#include "game/player/PlayerCharacter.h"
#include "game/world/Selectable.h"
#include "tests/game/world/WorldObjectFixture.h"

namespace tw {
namespace {

using test::WorldObjectFixture;

struct BuildableTest : WorldObjectFixture {
  ConstructionData& post = Construct("post");
  engine::Object& builder = (LoadFarm(), rt.CreateObject("Builder"));  // after the scene is there
  PlayerCharacter* character = &builder.AddComponent<PlayerCharacter>();

  // Turns the builder at once, body and facing.
  void Face(glm::vec3 dir) {
    builder.transform.SetRotation(engine::Transform::LookRotation(dir));
    character->facing = dir;
  }

  // A ghost of the post at pos, placed by the builder; one frame lets physics see it.
  Buildable& Ghost(glm::vec3 pos) {
    Construction* ghost = Construction::CreateBuildMode(&post, pos);
    ghost->GetBuildable()->StartBuild(character);
    Frames(1);
    return *ghost->GetBuildable();
  }
  // A box collider centred at centre.
  engine::Object& Box(const std::string& name, glm::vec3 centre, glm::vec3 size, int layer) {
    engine::Object& o = rt.CreateObject(name);
    o.SetLayer(layer);
    o.transform.SetPosition(centre);
    o.AddComponent<engine::BoxCollider>().size = size;
    return o;
  }
  void UseGamepad() {
    engine::Object& pad = rt.CreateObject("Controls");
    pad.AddComponent<PlayerControls>().gamepad_controls = true;
  }
};

// ---- the footing timers -----------------------------------------------------------------------

// Built objects sleep while one of them ticks every footing timer; each timer draws from the
// shared sequence when it runs out, so the draws must be those of every buildable ticking itself
// in creation order each frame it is active: the timers and the sequence afterwards are compared
// with that, through frames of changing length, a buildable switched off and on and one made
// late.
TEST(FootingClock, SleepingBuildablesDrawAsEachTickingItselfWould) {
  engine::Runtime rt;
  engine::Rand().Seed(7);
  engine::Random expected(7);
  struct Model {
    Buildable* b;
    float timer = 0.0f;
  };
  std::vector<Model> built;
  const auto make = [&] {
    Buildable& b = rt.CreateObject("built").AddComponent<Buildable>();
    built.push_back({&b});
  };
  for (int i = 0; i < 6; ++i) make();
  const float steps[] = {0.02f, 0.033f, 0.1f, 0.016f, 0.25f};
  engine::Object& off = built[2].b->object();
  for (int frame = 0; frame < 300; ++frame) {
    if (frame == 40) off.SetActive(false);
    if (frame == 90) off.SetActive(true);
    if (frame == 120) make();
    if (frame == 200) built[0].b->object().SetActive(false);  // the keeper goes
    const float dt = steps[frame % 5];
    rt.Frame(dt);
    for (Model& m : built) {
      if (!m.b->IsActiveAndEnabled()) continue;
      m.timer += dt;
      if (m.timer > Buildable::kFootingInterval)
        m.timer = expected.Range(-Buildable::kFootingJitter, Buildable::kFootingJitter);
    }
    for (size_t i = 0; i < built.size(); ++i)
      ASSERT_EQ(built[i].b->update_timer, built[i].timer) << "buildable " << i << ", frame " << frame;
  }
  EXPECT_EQ(engine::Rand().Range(0.0f, 1.0f), expected.Range(0.0f, 1.0f));
  int awake = 0;
  for (const Model& m : built) awake += m.b->IsActiveAndEnabled() && !m.b->IsAsleep();
  EXPECT_EQ(awake, 1);
}

// ---- positioning ------------------------------------------------------------------------------

TEST_F(BuildableTest, GridSnapsHalvesToTheEvenStep) {
  struct Case {
    float grid, x, z, want_x, want_z;
  };
  const Case cases[] = {
      {1.0f, 2.5f, 3.5f, 2.0f, 4.0f},  {1.0f, -2.5f, 0.4f, -2.0f, 0.0f}, {0.5f, 1.25f, 1.3f, 1.0f, 1.5f},
      {2.0f, 3.0f, 5.1f, 4.0f, 6.0f},  {0.05f, 2.5f, 3.33f, 2.5f, 3.33f},  // below 0.1: no snapping
  };
  Buildable& b = Ghost(glm::vec3(0.0f));
  for (const Case& c : cases) {
    b.grid_size = c.grid;
    const glm::vec3 got = b.FindGridPosition({c.x, 7.0f, c.z});
    EXPECT_FLOAT_EQ(got.x, c.want_x) << c.grid << " " << c.x;
    EXPECT_FLOAT_EQ(got.z, c.want_z) << c.grid << " " << c.z;
    EXPECT_FLOAT_EQ(got.y, 7.0f);
  }
}

TEST_F(BuildableTest, GridTurnsTheHeadingToQuarterTurnsOnly) {
  struct Case {
    float heading, want;
  };
  const Case cases[] = {{44.0f, 0.0f}, {46.0f, 90.0f}, {135.0f, 180.0f}, {225.0f, 180.0f}, {-44.0f, 0.0f}, {300.0f, 270.0f}};
  Buildable& b = Ghost(glm::vec3(0.0f));
  for (const Case& c : cases) {
    const glm::quat got = b.FindGridRotation(engine::Transform::Euler({10.0f, c.heading, 0.0f}));
    const glm::quat want = engine::Transform::Euler({10.0f, c.want, 0.0f});
    EXPECT_NEAR(std::abs(glm::dot(got, want)), 1.0f, 1e-5f) << c.heading;
  }
}

TEST_F(BuildableTest, APointerUnderAWallTopWithinReachLiftsTheGhostOntoIt) {
  Box("Wall", {5.0f, 0.75f, 0.0f}, {2.0f, 1.5f, 2.0f}, kFloorLayer);       // top 1.5 above the pointer
  Box("Ledge", {-5.0f, 2.45f, 0.0f}, {2.0f, 0.1f, 2.0f}, kFloorLayer);     // top 2.5 above: out of reach
  Box("Crate", {0.0f, 0.5f, 5.0f}, {2.0f, 1.0f, 2.0f}, 0);                 // not floor
  Buildable& b = Ghost(glm::vec3(0.0f, 0.0f, -5.0f));
  auto lifted = [&](glm::vec3 p) { return b.FindBuildPosition(p, b.floor_layer); };
  EXPECT_NEAR(lifted({5.0f, 0.0f, 0.0f}).y, 1.5f, 1e-4f);
  EXPECT_NEAR(lifted({-5.0f, 0.0f, 0.0f}).y, 0.0f, 1e-4f);
  EXPECT_NEAR(lifted({0.0f, 0.0f, 5.0f}).y, 0.0f, 1e-4f);
  EXPECT_NEAR(lifted({0.0f, -0.3f, -5.0f}).y, 0.0f, 1e-4f);  // onto the floor just above
  EXPECT_NEAR(lifted({0.0f, 0.3f, -5.0f}).y, 0.3f, 1e-4f);   // never lowered
  // A ghost half over the wall's edge stands on the highest probe.
  EXPECT_NEAR(lifted({3.8f, 0.0f, 0.0f}).y, 1.5f, 1e-4f);
}

TEST_F(BuildableTest, AGamepadBuilderHoldsTheGhostInFrontFacingItsWay) {
  UseGamepad();
  Buildable& b = Ghost(glm::vec3(9.0f));
  builder.transform.SetPosition({1.0f, 0.0f, 1.0f});
  Face({1.0f, 0.0f, 0.0f});
  Frames(1);
  const glm::vec3 at = b.transform().GetPosition();
  EXPECT_NEAR(glm::distance(at, glm::vec3(3.0f, 0.0f, 1.0f)), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::dot(b.transform().Forward(), glm::vec3(1.0f, 0.0f, 0.0f)), 1.0f, 1e-4f);
  // Once the spot is fixed it stays.
  b.SetBuildPosition({-3.0f, 0.0f, -3.0f});
  builder.transform.SetPosition({5.0f, 0.0f, 5.0f});
  Frames(2);
  EXPECT_NEAR(glm::distance(b.transform().GetPosition(), glm::vec3(-3.0f, 0.0f, -3.0f)), 0.0f, 1e-4f);
}

// ---- tests of the spot ------------------------------------------------------------------------

TEST_F(BuildableTest, ObstaclesBlockAndPlayersAndFloorsDoNot) {
  struct Case {
    const char* name;
    int layer;
    bool blocks;
  };
  Buildable& b = Ghost(glm::vec3(0.0f));
  b.obstacle_layer = engine::LayerMask((1u << 0) | (1u << kFloorLayer));
  const Case cases[] = {
      {"Rock", 0, true},        // an obstacle-layer object
      {"Player", 0, false},     // the player's own body never blocks
      {"Terrace", kFloorLayer, false},  // a floor collider never counts, whatever the obstacle mask says
      {"Bush", 3, false},       // a layer that is no obstacle
  };
  EXPECT_FALSE(b.CheckIfOverlap());
  for (const Case& c : cases) {
    engine::Object& o = Box(c.name, {0.3f, 0.5f, 0.0f}, glm::vec3(0.6f), c.layer);
    if (std::string(c.name) == "Player") o.transform.SetParent(&builder.transform, true);
    Frames(1);
    EXPECT_EQ(b.CheckIfOverlap(), c.blocks) << c.name;
    EXPECT_EQ(b.CheckIfCanBuild(), !c.blocks) << c.name;
    rt.Destroy(o);
    Frames(1);
  }
  Construction* other = Construction::Create(&post, {0.8f, 0.0f, 0.0f});
  Frames(1);
  EXPECT_TRUE(b.CheckIfOverlap()) << "another construction";
  rt.Destroy(other->object());
}

TEST_F(BuildableTest, OneProbeOnFloorIsEnoughUnlessTheFloorMustBeFlat) {
  // The floor ends at x = 20: over the edge only the probe towards -x finds it.
  struct Case {
    float x;
    bool flat;
    bool valid_floor, flat_ground;
  };
  const Case cases[] = {
      {0.0f, false, true, true}, {0.0f, true, true, true}, {20.2f, false, true, true}, {20.2f, true, false, false},
      {21.0f, false, false, true},
  };
  Buildable& b = Ghost(glm::vec3(0.0f));
  for (const Case& c : cases) {
    b.transform().SetPosition({c.x, 0.0f, 0.0f});
    b.build_flat_floor = c.flat;
    EXPECT_EQ(b.CheckValidFloor(), c.valid_floor) << c.x << " flat " << c.flat;
    EXPECT_EQ(b.CheckIfFlatGround(), c.flat_ground) << c.x << " flat " << c.flat;
  }
  // Standing on something that is not floor.
  Box("Crate", {-5.0f, 0.5f, 0.0f}, {2.0f, 1.0f, 2.0f}, 0);
  Frames(1);
  b.transform().SetPosition({-5.0f, 1.0f, 0.0f});
  b.build_flat_floor = true;
  EXPECT_FALSE(b.CheckValidFloor());
  EXPECT_TRUE(b.CheckIfFlatGround());
  EXPECT_FALSE(b.CheckValidFloorBuilt());
}

TEST_F(BuildableTest, AWallBetweenAGamepadBuilderAndTheGhostMakesItUnreachable) {
  // The ray leaves from the builder's collider centre, inside its own capsule, which must not
  // count as a wall.
  auto& capsule = builder.AddComponent<engine::CapsuleCollider>();
  capsule.center = {0.0f, 0.9f, 0.0f};
  capsule.height = 1.8f;
  capsule.radius = 0.35f;
  Buildable& b = Ghost(glm::vec3(0.0f));
  b.transform().SetPosition({0.0f, 0.0f, 4.0f});
  Box("Wall", {0.0f, 1.0f, 2.0f}, {4.0f, 2.0f, 0.2f}, 3);
  Frames(1);
  EXPECT_TRUE(b.CheckIfAccessible()) << "mouse and touch builders reach everywhere";
  UseGamepad();
  Frames(1);
  b.transform().SetPosition({0.0f, 0.0f, 4.0f});
  EXPECT_FALSE(b.CheckIfAccessible());
  b.transform().SetPosition({4.0f, 0.0f, 0.0f});
  EXPECT_TRUE(b.CheckIfAccessible());
  b.SetBuildPosition({0.0f, 0.0f, 4.0f});
  EXPECT_TRUE(b.CheckIfAccessible()) << "a fixed spot is not tested";
}

// ---- the ghost's states -----------------------------------------------------------------------

TEST_F(BuildableTest, AGhostBlocksNothingUntilItIsBuilt) {
  Buildable& b = Ghost({2.0f, 0.0f, 0.0f});
  int builds = 0;
  b.onBuild.Add([&] { ++builds; });
  engine::Collider* collider = b.colliders.at(0).Get();
  engine::MeshRenderer* model = b.renders.at(0).Get();
  EXPECT_TRUE(b.IsBuilding());
  EXPECT_EQ(b.GetBuildingCharacter(), character);
  EXPECT_TRUE(collider->is_trigger);
  EXPECT_FALSE(b.GetSelectable()->IsEnabled());
  EXPECT_EQ(model->IsEnabled(), !TheGame::IsMobile());
  EXPECT_FALSE(engine::Physics::Raycast({2.0f, 3.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 2.5f));

  b.FinishBuild();
  Frames(1);
  EXPECT_EQ(builds, 1);
  EXPECT_FALSE(b.IsBuilding());
  EXPECT_TRUE(b.IsPositionSet());
  EXPECT_EQ(b.GetBuildingCharacter(), nullptr);
  EXPECT_FALSE(collider->is_trigger);
  EXPECT_TRUE(b.GetSelectable()->IsEnabled());
  EXPECT_TRUE(model->IsEnabled());
  EXPECT_TRUE(engine::Physics::Raycast({2.0f, 3.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 2.5f));
}

TEST_F(BuildableTest, TheGhostIsTintedWhereItCanAndCannotStand) {
  Buildable& b = Ghost({2.0f, 0.0f, 0.0f});
  engine::MeshRenderer* model = b.renders.at(0).Get();
  const glm::vec4 wood = b.materials_color.at(0).vec();
  Frames(1);
  ASSERT_EQ(b.prev_color, engine::Color(1.0f, 1.0f, 1.0f, 0.5f));
  engine::Material* m = model->GetMaterial(0);
  EXPECT_EQ(m->blend, engine::BlendMode::Fade);
  EXPECT_EQ(m->color, wood * glm::vec4(1.0f, 1.0f, 1.0f, 0.5f));
  EXPECT_EQ(model->GetMaterial(1)->color.w, 0.5f);

  Box("Rock", {2.0f, 0.5f, 0.0f}, glm::vec3(0.5f), 0);
  Frames(2);
  EXPECT_EQ(b.prev_color, engine::Color(0.9f, 0.0f, 0.0f, 0.5f));
  EXPECT_EQ(model->GetMaterial(0)->color, glm::vec4(0.9f, 0.0f, 0.0f, 0.5f));  // replaced, not tinted

  b.FinishBuild();
  EXPECT_EQ(model->GetMaterial(0)->blend, engine::BlendMode::Opaque);
  EXPECT_EQ(model->GetMaterial(0)->color, wood);
}

TEST_F(BuildableTest, AnObjectThatNeverWasAGhostKeepsItsSharedMaterials) {
  Construction* built = Construction::Create(&post, {2.0f, 0.0f, 0.0f});
  Construction* twin = Construction::Create(&post, {4.0f, 0.0f, 0.0f});
  Frames(2);
  auto material = [](Construction* c) {
    return c->GetBuildable()->renders.at(0)->materials.at(0).ptr.get();
  };
  EXPECT_EQ(material(built), material(twin));
}

}  // namespace
}  // namespace tw
