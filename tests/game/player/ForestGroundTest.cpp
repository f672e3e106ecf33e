#include <gtest/gtest.h>

#include "FarmWalkFixture.h"
#include "engine/render/Camera.h"
#include "game/player/NavMeshTool.h"

using namespace tw;

namespace {

struct ForestGround : test::FarmWalkFixture {};

// The bundled forest, as the game loads it: one player on the trail at the edge of the clearing,
// who stands where it was put (no collider pushes it, no missing ground lets it fall), can walk
// into the clearing, and is in view of the camera rig once the rig has caught up.
TEST_F(ForestGround, ThePlayerStandsOnTheTrailInViewOfTheRig) {
  ASSERT_TRUE(scenes.LoadNow("Forest"));
  ASSERT_EQ(PlayerCharacter::GetAll().size(), 1u);
  player = PlayerCharacter::GetFirst();
  const glm::vec3 spawn = Pos();
  ASSERT_NE(TheCamera::Get(), nullptr);
  EXPECT_EQ(TheCamera::GetCamera(), engine::Camera::Main()) << "the rig's camera is the only one";

  Frames(60);
  EXPECT_NEAR(Pos().x, spawn.x, 0.05f);
  EXPECT_NEAR(Pos().z, spawn.z, 0.05f);
  EXPECT_NEAR(Pos().y, 0.0f, 0.1f);

  std::shared_ptr<NavMeshToolPath> path;
  NavMeshTool::CalculatePath(Pos(), {0, 0, 5}, 1, [&](std::shared_ptr<NavMeshToolPath> p) { path = p; });
  ASSERT_TRUE(path);
  EXPECT_TRUE(path->success);

  const engine::Camera* camera = TheCamera::GetCamera();
  ASSERT_NE(camera, nullptr);
  const glm::ivec2 viewport = camera->Viewport();
  for (const glm::vec3 point : {Pos(), Pos() + glm::vec3(0, 1.8f, 0)}) {
    const glm::vec3 screen = camera->WorldToScreenPoint(point);
    EXPECT_GT(screen.z, 0.0f);
    EXPECT_GT(screen.x, 0.2f * viewport.x);
    EXPECT_LT(screen.x, 0.8f * viewport.x);
    EXPECT_GT(screen.y, 0.1f * viewport.y);
    EXPECT_LT(screen.y, 0.9f * viewport.y);
  }
}

}  // namespace
