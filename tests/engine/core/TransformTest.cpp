/*
 * Checks transforms and the random generator against values worked out by hand. The transform
 * tests set world values, read back local ones or the reverse, and pin down which way angles turn.
 * The random test runs two generators from one seed side by side.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Runtime.h"

using namespace tw::engine;

namespace {

// Compares each component within 0.0001, because going through quaternions and a parent's inverse
// leaves rounding errors. The values are printed on failure, since the bare condition would only
// say false.
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-4f))) << a.x << "," << a.y << "," << a.z << " vs " << b.x << ","
                                                         << b.y << "," << b.z;
}

TEST(Transform, HierarchyComposesAndKeepsWorldOnReparent) {
  Runtime rt;
  Object& parent = rt.CreateObject("p");
  Object& child = rt.CreateObject("c");
  parent.transform.SetPosition({10, 0, 0});
  parent.transform.SetEulerAngles({0, 90, 0});
  parent.transform.SetLocalScale({2, 2, 2});
  child.transform.SetPosition({10, 0, 5});
  child.transform.SetParent(&parent.transform);
  ExpectNear(child.transform.GetPosition(), {10, 0, 5});
  // The child lies (0, 0, 5) from its parent in the world. At 90 degrees of yaw the parent's right
  // is (0, 0, -1), so that is -5 along its x axis, and the parent's scale of 2 makes it -2.5.
  ExpectNear(child.transform.GetLocalPosition(), {-2.5f, 0, 0});
  parent.transform.SetPosition({0, 0, 0});
  ExpectNear(child.transform.GetPosition(), {0, 0, 5});
  // The parent still has scale 2, so keeping the world size at 1 means the child's local scale
  // became 0.5.
  ExpectNear(child.transform.GetLossyScale(), {1, 1, 1});
}

TEST(Transform, PositionAndRotationAtOnceEqualTheTwoSetters) {
  Runtime rt;
  Object& parent = rt.CreateObject("p");
  parent.transform.SetPosition({3, 1, -2});
  parent.transform.SetEulerAngles({10, 70, 0});
  parent.transform.SetLocalScale({2, 1, 0.5f});
  Object& one = rt.CreateObject("one", &parent);
  Object& two = rt.CreateObject("two", &parent);
  const glm::vec3 p{4, 2, 7};
  const glm::quat r = Transform::Euler({0, 33, 12});
  one.transform.SetPosition(p);
  one.transform.SetRotation(r);
  two.transform.SetPositionAndRotation(p, r);
  // Exact equality, not ExpectNear: the combined setter has to arrive at the very same floats as
  // the two calls.
  EXPECT_EQ(two.transform.GetLocalPosition(), one.transform.GetLocalPosition());
  EXPECT_EQ(two.transform.GetLocalRotation(), one.transform.GetLocalRotation());
  ExpectNear(two.transform.GetPosition(), p);
}

TEST(Transform, YawTurnsForwardTowardsRight) {
  Runtime rt;
  Object& o = rt.CreateObject("o");
  o.transform.SetEulerAngles({0, 90, 0});
  ExpectNear(o.transform.Forward(), {1, 0, 0});
  ExpectNear(o.transform.Right(), {0, 0, -1});
  ExpectNear(o.transform.GetEulerAngles(), {0, 90, 0});
}

TEST(Transform, LookRotationAndRotateTowards) {
  glm::quat q = Transform::LookRotation({1, 0, 1});
  ExpectNear(q * glm::vec3(0, 0, 1), glm::normalize(glm::vec3(1, 0, 1)));
  // glm's constructor takes w first, so this is the identity rotation.
  glm::quat from(1, 0, 0, 0);
  glm::quat to = Transform::Euler({0, 90, 0});
  glm::quat step = Transform::RotateTowards(from, to, 30.0f);
  EXPECT_NEAR(Transform::Angle(from, step), 30.0f, 1e-3f);
  // Only 90 degrees separate the two, so a step of 500 has to stop at the target and not turn past
  // it.
  EXPECT_NEAR(Transform::Angle(Transform::RotateTowards(from, to, 500.0f), to), 0.0f, 1e-3f);
  // Straight up is the edge case: a cross product with a y up vector vanishes there, yet the
  // result must still point the right way.
  ExpectNear(Transform::LookRotation({0, 1, 0}) * glm::vec3(0, 0, 1), {0, 1, 0});
}

TEST(RandomTest, SeededAndBounded) {
  Random a(42), b(42);
  for (int i = 0; i < 1000; ++i) {
    float v = a.Value();
    EXPECT_EQ(v, b.Value());
    EXPECT_GE(v, 0.0f);
    EXPECT_LT(v, 1.0f);
    int n = a.Range(3, 7);
    // The second generator draws too, or the two would be out of step at the next Value().
    b.Range(3, 7);
    EXPECT_GE(n, 3);
    EXPECT_LT(n, 7);
  }
  EXPECT_EQ(a.Range(5, 5), 5);
}

}  // namespace
