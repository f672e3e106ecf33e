/*
 * Checks the camera's conventions and the two things derived from it, the culling frustum and the
 * sun's shadow volume. World points are projected to pixels, and pixels are turned back into rays,
 * so the two directions verify each other. The frustum is built from the camera's combined matrix,
 * while the shadow fit takes the camera itself. All pixel numbers assume the 1280 by 720 viewport
 * below.
 */
#include "engine/render/CameraDesc.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/Frustum.h"
#include "engine/render/ShadowFit.h"

namespace tw::engine {
namespace {

constexpr glm::ivec2 kViewport{1280, 720};

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(CameraDesc, LooksAlongPlusZWithPlusXOnTheRight) {
  CameraDesc cam;
  cam.position = {0, 0, 0};
  const glm::vec3 ahead = cam.WorldToScreenPoint({0, 0, 10}, kViewport);
  EXPECT_NEAR(ahead.x, 640.0f, 1e-3f);
  EXPECT_NEAR(ahead.y, 360.0f, 1e-3f);
  // z is the depth along the view in world units, not a 0 to 1 depth value: a point 10 ahead gives
  // 10.
  EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
  EXPECT_GT(cam.WorldToScreenPoint({1, 0, 10}, kViewport).x, 640.0f);
  EXPECT_LT(cam.WorldToScreenPoint({0, 1, 10}, kViewport).y, 360.0f);  // up is towards the top
  EXPECT_LT(cam.WorldToScreenPoint({0, 0, -10}, kViewport).z, 0.0f);
}

TEST(CameraDesc, ScreenRaysHitWhatTheScreenShows) {
  CameraDesc cam;
  cam.position = {3, 5, -8};
  // Quaternion products apply from right to left, so the camera pitches by 25 degrees first and
  // then yaws by 30 about the world's Y axis.
  cam.rotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)) * glm::angleAxis(glm::radians(25.0f), glm::vec3(1, 0, 0));
  const Ray centre = cam.ScreenPointToRay({640, 360}, kViewport);
  ExpectNear(centre.direction, cam.Forward());
  for (glm::vec2 pixel : {glm::vec2(0, 0), glm::vec2(1279, 719), glm::vec2(100, 600)}) {
    const Ray ray = cam.ScreenPointToRay(pixel, kViewport);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // A point 20 units along the ray must project back onto the pixel the ray came from.
    const glm::vec3 back = cam.WorldToScreenPoint(ray.origin + ray.direction * 20.0f, kViewport);
    EXPECT_NEAR(back.x, pixel.x, 0.05f);
    EXPECT_NEAR(back.y, pixel.y, 0.05f);
  }
}

TEST(Frustum, KeepsWhatTheCameraSeesOnly) {
  CameraDesc cam;
  cam.position = {0, 0, 0};
  const Frustum f = Frustum::FromMatrix(cam.ViewProjection(kViewport));
  EXPECT_TRUE(f.IntersectsSphere({0, 0, 10}, 0.5f));
  EXPECT_FALSE(f.IntersectsSphere({0, 0, -10}, 0.5f));   // behind
  EXPECT_FALSE(f.IntersectsSphere({100, 0, 10}, 0.5f));  // far to the right
  // The centre is 0.5 behind the camera, but a radius of 1 reaches 0.5 in front of it.
  EXPECT_TRUE(f.IntersectsSphere({0, 0, -0.5f}, 1.0f));  // straddles the near plane
  EXPECT_FALSE(f.IntersectsSphere({0, 0, 2000}, 1.0f));  // past the far plane
}

TEST(ShadowFit, CoversTheNearViewWhicheverWayTheCameraTurns) {
  const glm::vec3 sun{0.3f, -1.0f, 0.4f};
  // Negative means not measured yet; the first yaw sets the radius the others must match.
  float radius = -1.0f;
  for (float yaw : {0.0f, 40.0f, 135.0f, 270.0f}) {
    CameraDesc cam;
    cam.position = {10, 6, -4};
    cam.rotation = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) * glm::angleAxis(glm::radians(35.0f), glm::vec3(1, 0, 0));
    const ShadowFit fit = ShadowFit::Compute(cam, 16.0f / 9.0f, sun, 40.0f, 2048);
    if (radius < 0) radius = fit.radius;
    EXPECT_FLOAT_EQ(fit.radius, radius);  // a steady size keeps shadow edges steady
    for (glm::vec2 pixel : {glm::vec2(640, 360), glm::vec2(0, 719), glm::vec2(1279, 0)}) {
      const Ray ray = cam.ScreenPointToRay(pixel, kViewport);
      // The distances stay below the 40 passed to Compute, and the pixels include two opposite
      // corners.
      for (float d : {1.0f, 15.0f, 39.0f}) {
        const glm::vec4 clip = fit.view_projection * glm::vec4(ray.origin + ray.direction * d, 1.0f);
        EXPECT_LE(std::abs(clip.x), 1.0f);
        EXPECT_LE(std::abs(clip.y), 1.0f);
        EXPECT_LE(std::abs(clip.z), 1.0f);
      }
    }
    // Something 50 units towards the sun from the view still casts into it.
    const glm::vec4 caster = fit.view_projection * glm::vec4(fit.centre - glm::normalize(sun) * 50.0f, 1.0f);
    // Only the near side is checked, since clip z runs from -1 to 1 and a caster in front of -1
    // would be cut off.
    EXPECT_GE(caster.z, -1.0f);
  }
}

}  // namespace
}  // namespace tw::engine
