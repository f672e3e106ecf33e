/*
 * Drives bodies straight through the physics world: each test sets up colliders in a
 * PhysicsTestWorld, gives some of them a body, runs steps and reads the poses back. The expected
 * numbers follow from the step length: fifty steps at speed 2 cover 2 units, so a step lasts 0.02
 * seconds.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "tests/engine/physics/PhysicsTestWorld.h"

using namespace tw::engine;
using tw::engine::test::PhysicsTestWorld;

TEST(Body, FallsUnderGravityAndRestsOnTheGround) {
  PhysicsTestWorld t;
  t.Ground();
  ColliderHandle ball = t.Ball({0, 3, 0}, 0.5f);
  BodyDesc floating;
  floating.use_gravity = false;
  ColliderHandle balloon = t.Ball({5, 3, 0}, 0.5f, floating);
  // 150 steps are three seconds, enough for the ball to fall 2.5 units and settle with its centre
  // one radius above the ground.
  t.Steps(150);
  EXPECT_NEAR(t.world.GetPose(ball).position.y, 0.5f, 0.02f);
  EXPECT_NEAR(t.world.GetPose(balloon).position.y, 3.0f, 1e-4f);
  // Gravity can be switched on later.
  floating.use_gravity = true;
  t.world.SetBodyDesc(balloon, floating);
  t.Steps(150);
  EXPECT_NEAR(t.world.GetPose(balloon).position.y, 0.5f, 0.02f);
}

TEST(Body, VelocityMovesItAndThePoseIsTheOwners) {
  PhysicsTestWorld t;
  ColliderDesc d;
  d.shape = ColliderShape::Capsule(0.5f, 2.0f);
  d.center = {0, 1, 0};
  ColliderHandle h = t.world.AddCollider(d, {{0, 0, 0}});
  BodyDesc body;
  body.use_gravity = false;
  t.world.AddBody(h, body);
  EXPECT_TRUE(t.world.HasBody(h));
  t.world.SetVelocity(h, {2, 0, 0});
  t.Steps(50);
  Pose p = t.world.GetPose(h);
  EXPECT_NEAR(p.position.x, 2.0f, 1e-3f);
  EXPECT_NEAR(p.position.y, 0.0f, 1e-3f);  // the owner's origin, not the capsule's centre
  EXPECT_NEAR(t.world.GetVelocity(h).x, 2.0f, 1e-4f);

  // The turn shows in the pose at once, with no step in between, and leaves the position alone.
  t.world.MoveRotation(h, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  EXPECT_NEAR(glm::angle(t.world.GetPose(h).rotation), glm::radians(90.0f), 1e-4f);
  EXPECT_NEAR(t.world.GetPose(h).position.x, p.position.x, 1e-4f);

  t.world.RemoveBody(h);
  EXPECT_FALSE(t.world.HasBody(h));
  // Still moving at speed 2, it would go 0.4 further in these ten steps.
  t.Steps(10);
  EXPECT_NEAR(t.world.GetPose(h).position.x, p.position.x, 1e-4f);
}

TEST(Body, FrozenRotationKeepsATippedBoxFromTumbling) {
  auto drop = [](bool frozen) {
    PhysicsTestWorld t;
    t.Ground();
    glm::quat tipped = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1));
    ColliderHandle box = t.Add(ColliderShape::Box({1, 1, 1}), {0, 2, 0}, 0, false, tipped);
    BodyDesc body;
    body.freeze_rotation = glm::bvec3(frozen);
    t.world.AddBody(box, body);
    t.world.SetAngularVelocity(box, {0, 3, 0});
    t.Steps(100);
    // Measures the turn since the start: taking out the first 30 degrees makes an unturned box
    // read 0.
    return glm::degrees(glm::angle(glm::inverse(tipped) * t.world.GetPose(box).rotation));
  };
  EXPECT_GT(drop(false), 10.0f);
  EXPECT_LT(drop(true), 0.5f);
}

TEST(Body, KinematicBodyPushesAndIgnoredPairsPassThrough) {
  PhysicsTestWorld t;
  BodyDesc still;
  still.use_gravity = false;
  ColliderHandle ball = t.Ball({2, 0, 0}, 0.5f, still);
  BodyDesc kinematic;
  kinematic.is_kinematic = true;
  ColliderHandle pusher = t.Box({0, 0, 0}, {1, 1, 1});
  t.world.AddBody(pusher, kinematic);
  for (int i = 1; i <= 50; ++i) {
    // The kinematic body gets a new target before each step; 50 moves of 0.05 bring it to 2.5,
    // past the ball's start at 2.
    t.world.MovePosition(pusher, {0.05f * static_cast<float>(i), 0, 0});
    t.world.Step();
  }
  EXPECT_NEAR(t.world.GetPose(pusher).position.x, 2.5f, 1e-4f);
  EXPECT_GT(t.world.GetPose(ball).position.x, 2.9f);

  ColliderHandle a = t.Ball({10, 0, 0}, 0.5f, still);
  ColliderHandle b = t.Ball({10.5f, 0, 0}, 0.5f, still);
  t.world.IgnoreCollision(a, b);
  t.Steps(20);
  // Centres 0.5 apart with radii of 0.5 overlap by half a unit, so only the ignored pair keeps
  // them still.
  EXPECT_NEAR(t.world.GetPose(a).position.x, 10.0f, 1e-4f);
  EXPECT_NEAR(t.world.GetPose(b).position.x, 10.5f, 1e-4f);
  // The pair stays ignored through a rebuild of one side.
  t.world.SetShape(a, ColliderShape::Sphere(0.6f));
  t.Steps(20);
  EXPECT_NEAR(t.world.GetPose(b).position.x, 10.5f, 1e-4f);
  t.world.IgnoreCollision(a, b, false);
  t.Steps(20);
  // Touching now means 0.6 + 0.5 = 1.1 between centres, so a gap over 1.0 shows that they were
  // pushed apart.
  EXPECT_GT(t.world.GetPose(b).position.x - t.world.GetPose(a).position.x, 1.0f);
  t.world.RemoveCollider(a);
  t.Steps(2);
}
