/*
 * Loads the farm scene into a bare runtime and checks that a floor is found on layer 9 and that a
 * path crosses the map. The scene has to load first, since both checks query what it brings in.
 */
#include <gtest/gtest.h>

#include "engine/assets/SceneManager.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshService.h"
#include "game/player/NavMeshTool.h"
#include "game/player/PhysicsTool.h"

using namespace tw;

// The bundled farm, as the game loads it: its colliders and its navigation mesh.
TEST(FarmGround, TheFarmHasGroundAndAWalkableMesh) {
  engine::Runtime rt;
  auto& templates = rt.AddService<engine::TemplateLibrary>();
  auto& scenes = rt.AddService<engine::SceneManager>(rt, templates);
  engine::NavMeshService& nav = engine::NavMeshService::Of(rt);
  ASSERT_TRUE(scenes.LoadNow("Farm"));
  ASSERT_TRUE(nav.Current());
  EXPECT_GT(nav.Current()->Stats().polygons, 10);
  glm::vec3 ground;
  EXPECT_TRUE(PhysicsTool::FindGroundPosition({-14, 0, 22}, 10, LayerMask::Of(9), ground));
  // CalculatePath runs the callback before it returns, so path can be checked without running a
  // frame.
  std::shared_ptr<NavMeshToolPath> path;
  NavMeshTool::CalculatePath({-14, 0, 22}, {22, 0, -12}, 1, [&](std::shared_ptr<NavMeshToolPath> p) { path = p; });
  ASSERT_TRUE(path);
  EXPECT_TRUE(path->success);
}
