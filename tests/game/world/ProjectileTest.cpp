// Arrows in flight on a headless farm: the ballistic path, the first destructible that takes
// ranged hits is hurt once, and terrain, melee-only objects and things without hit points are
// flown through until the arrow's time is up.
#include "game/world/Projectile.h"

#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>

#include "engine/physics/BoxCollider.h"
#include "game/world/Destructible.h"
#include "game/world/Selectable.h"
#include "tests/game/world/WorldObjectFixture.h"

namespace tw {
namespace {

struct ProjectileTest : test::WorldObjectFixture {
  ProjectileTest() {
    templates.Add("Arrow", {{"name", "Arrow"},
                            {"components",
                             {{{"component", "Projectile"}, {"speed", 10}, {"duration", 2}, {"gravity", 0.2}},
                              {{"component", "BoxCollider"}, {"is_trigger", true}, {"size", {0.1, 0.1, 0.7}}},
                              {{"component", "Rigidbody"}, {"is_kinematic", true}, {"use_gravity", false}}}}});
    templates.Add("Target", {{"name", "Target"},
                             {"components",
                              {{{"component", "Selectable"}},
                               {{"component", "UniqueID"}},
                               {{"component", "Destructible"}},
                               {{"component", "BoxCollider"}, {"size", {1.0, 2.0, 0.3}}, {"center", {0.0, 1.0, 0.0}}}}}});
  }
  // A target across the flight at z, taking ranged hits or not.
  void PlaceTargets(std::vector<std::pair<float, bool>> targets) {
    designer_objects = [this, targets] {
      int n = 0;
      for (const auto& [z, ranged] : targets)
        Placed("Target", {0.0f, 0.0f, z}, "ArrowTarget00" + std::to_string(n++), [ranged = ranged](engine::Object& o) {
          o.GetComponent<Destructible>()->attack_melee_only = !ranged;
        });
      // A wall without hit points.
      engine::Object& wall = rt.CreateObject("Wall");
      wall.transform.SetPosition({0.0f, 1.0f, 2.0f});
      wall.AddComponent<engine::BoxCollider>().size = {2.0f, 2.0f, 0.3f};
    };
    LoadFarm();
  }
  Projectile& Shoot(glm::vec3 from, glm::vec3 dir, int damage) {
    engine::Object* o = engine::Instantiate(Template("Arrow"), from, engine::Transform::LookRotation(dir));
    Projectile* p = o->GetComponent<Projectile>();
    p->dir = dir;
    p->damage = damage;
    return *p;
  }
  static Destructible& Target(int n) {
    return *Selectable::GetByUID("ArrowTarget00" + std::to_string(n))->GetDestructible();
  }
};

TEST_F(ProjectileTest, AnArrowThatHitsNothingFallsOnItsCurveAndIsGoneAfterItsTime) {
  LoadFarm();
  Projectile& arrow = Shoot({0.0f, 5.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 3);
  engine::Ref<Projectile> ref(&arrow);
  Frames(50);  // one second
  ASSERT_TRUE(ref);
  const glm::vec3 p = arrow.transform().GetPosition();
  EXPECT_NEAR(p.x, 10.0f, 0.3f);
  // The direction sinks by 0.2 a second, so the drop is speed * 0.2 * t^2 / 2.
  EXPECT_NEAR(p.y, 5.0f - 1.0f, 0.15f);
  EXPECT_NEAR(arrow.dir.y, -0.2f, 1e-3f);
  EXPECT_LT(glm::dot(arrow.transform().Forward(), glm::vec3(0.0f, -1.0f, 0.0f)), 0.3f);
  EXPECT_GT(glm::dot(arrow.transform().Forward(), glm::vec3(0.0f, -1.0f, 0.0f)), 0.1f) << "it points along its path";
  Frames(52);
  EXPECT_FALSE(ref) << "two seconds of flight";
}

TEST_F(ProjectileTest, ItFliesThroughWallsAndMeleeOnlyThingsAndHurtsTheFirstThatTakesArrows) {
  // From z 0 along +z: a wall at 2, a melee-only target at 4, two that take arrows at 6 and 8.
  PlaceTargets({{4.0f, false}, {6.0f, true}, {8.0f, true}});
  Projectile& arrow = Shoot({0.0f, 1.2f, 0.0f}, {0.0f, 0.0f, 1.0f}, 7);
  arrow.gravity = 0.0f;
  engine::Ref<Projectile> ref(&arrow);
  Frames(100);
  EXPECT_FALSE(ref) << "it stopped in the first";
  EXPECT_EQ(Target(0).hp, 100) << "melee only";
  EXPECT_EQ(Target(1).hp, 93);
  EXPECT_EQ(Target(2).hp, 100) << "one hit, then gone";
}

}  // namespace
}  // namespace tw
