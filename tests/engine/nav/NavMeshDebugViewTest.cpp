/*
 * Runs frames on a Runtime with a NullRenderer and looks in the draw queue for the navmesh
 * overlay, which the toggle key shows and hides. The sheet is built from a floor box whose top is
 * at y = 0, so its points should lie about kLift above that.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshService.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderService.h"

using namespace tw::engine;

TEST(NavMeshDebugView, F3ShowsAndHidesTheMeshOverTheWorld) {
  Runtime rt;
  Input& input = rt.AddService<Input>();
  RenderService& render = rt.AddService<RenderService>(rt, std::make_unique<NullRenderer>());
  Object& floor = rt.CreateObject("floor");
  floor.transform.SetPosition({0, -0.5f, 0});
  floor.AddComponent<BoxCollider>().size = {20, 1, 20};
  NavMeshService& nav = NavMeshService::Of(rt);
  ASSERT_TRUE(nav.Mesh());
  // Kept as a reference because drawn() finds the sheet by its address; a copy would never match.
  const Mesh& sheet = nav.DebugView().Sheet();
  ASSERT_FALSE(sheet.indices.empty());
  for (glm::vec3 p : sheet.positions) EXPECT_NEAR(p.y, NavMeshDebugView::kLift, 0.25f);

  auto drawn = [&] {
    for (const DrawItem& item : render.renderer().Queue().Items())
      if (item.mesh == &sheet) return true;
    return false;
  };
  // Press and release each get a frame, so the second tap is a new press.
  auto tap = [&] {
    input.PressKey(NavMeshDebugView::kToggleKey);
    rt.Frame(0.02f);
    input.ReleaseKey(NavMeshDebugView::kToggleKey);
    rt.Frame(0.02f);
  };
  rt.Frame(0.02f);
  EXPECT_FALSE(drawn());
  tap();
  EXPECT_TRUE(nav.DebugView().IsVisible());
  EXPECT_TRUE(drawn());
  tap();
  EXPECT_FALSE(nav.DebugView().IsVisible());
  EXPECT_FALSE(drawn());
}
