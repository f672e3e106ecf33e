/*
 * Builds small scenes from box colliders and checks the mesh and paths that NavMeshService makes
 * of them. The service builds when a scene loads, on first use if it is added later, or on
 * Rebuild. FindPath can succeed with a path that stops short, so the tests check the status as
 * well as the result.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/SceneManager.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshModifier.h"
#include "engine/nav/NavMeshService.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "BuildPaths.h"

using namespace tw::engine;

namespace {

Object& Box(Runtime& rt, const std::string& name, glm::vec3 position, glm::vec3 size, int layer = 0) {
  Object& o = rt.CreateObject(name);
  o.transform.SetPosition(position);
  o.SetLayer(layer);
  o.AddComponent<BoxCollider>().size = size;
  return o;
}

// A floor with a wall across the straight way from (-5, 0, 0) to (5, 0, 0).
bool WalledYard(Runtime& rt, const std::string&) {
  Box(rt, "floor", {0, -0.5f, 0}, {20, 1, 20});
  Box(rt, "wall", {0, 1, 0}, {1, 2, 12});
  return true;
}

// Finds where each leg crosses x = 0 and tests whether that point lies within the wall's 12 units
// along z. From (-5, 0, 0) to (5, 0, 0), t is 5 / 10 = 0.5 and z is 0, inside 6, so the leg
// crosses.
bool CrossesWall(const NavPath& path) {
  for (size_t i = 0; i + 1 < path.corners.size(); ++i) {
    glm::vec3 a = path.corners[i], b = path.corners[i + 1];
    if ((a.x < 0) != (b.x < 0)) {
      // The ends lie on different sides of zero, so the divisor cannot be zero.
      float t = -a.x / (b.x - a.x);
      if (std::abs(a.z + (b.z - a.z) * t) < 6.0f) return true;
    }
  }
  return false;
}

}  // namespace

TEST(NavMeshService, BuildsWhenTheSceneLoadsAndPathsGoAroundStaticColliders) {
  Runtime rt;
  LogCapture log;
  NavMeshService& nav = NavMeshService::Of(rt);
  rt.SetSceneLoader(WalledYard);
  ASSERT_TRUE(rt.LoadSceneNow("yard"));
  // Checked before any query, so the build must come from the load and not from first use.
  EXPECT_TRUE(log.Contains("navmesh: building scene \"yard\""));
  EXPECT_TRUE(log.Contains("polygons"));
  ASSERT_TRUE(nav.Current());

  NavPath path;
  ASSERT_TRUE(nav.FindPath({-5, 0, 0}, {5, 0, 0}, 1, path));
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  EXPECT_FALSE(CrossesWall(path));

  // The next scene brings its own mesh.
  rt.SetSceneLoader([](Runtime& r, const std::string&) {
    Box(r, "floor", {0, -0.5f, 0}, {20, 1, 20});
    return true;
  });
  ASSERT_TRUE(rt.LoadSceneNow("open"));
  ASSERT_TRUE(nav.FindPath({-5, 0, 0}, {5, 0, 0}, 1, path));
  // Two corners are a straight line: the old wall is gone, and so are the corners left in the
  // reused path.
  EXPECT_EQ(path.corners.size(), 2u);
}

TEST(NavMeshService, OnlyStaticSolidCollidersOfItsLayersCount) {
  Runtime rt;
  Box(rt, "floor", {0, -0.5f, 0}, {20, 1, 20});
  // This box and the next three would each block the straight way if counted; each is left out for
  // a different reason.
  Box(rt, "hedge on an ignored layer", {0, 1, 0}, {1, 2, 12}, 5);
  Box(rt, "wall left out", {2, 1, 0}, {1, 2, 12}).AddComponent<NavMeshModifier>().ignore_from_build = true;
  Object& zone = Box(rt, "zone", {-2, 1, 0}, {1, 2, 12});
  zone.GetComponent<BoxCollider>()->is_trigger = true;
  Object& crate = Box(rt, "crate", {3.5f, 1, 0}, {1, 2, 12});
  crate.AddComponent<Rigidbody>().is_kinematic = true;

  NavMeshService& nav = NavMeshService::Of(rt);  // added late: builds on first use
  // Set before the first FindPath, since that call builds the mesh. The mask clears bit 5 only.
  nav.layers = LayerMask(~(1u << 5));
  NavPath path;
  ASSERT_TRUE(nav.FindPath({-5, 0, 0}, {5, 0, 0}, 1, path));
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  EXPECT_EQ(path.corners.size(), 2u) << "nothing in the way";

  // A modifier's area shows in the mask.
  Box(rt, "mud", {0, 0.05f, 5}, {20, 0.1f, 6}).AddComponent<NavMeshModifier>().area = 2;
  // The mesh was built before the mud was added, so it has to be built again to take it in.
  nav.Rebuild();
  // The mask admits area 2 alone. The mud covers z from 2 to 8, so both ends and the way between
  // them lie on it.
  ASSERT_TRUE(nav.FindPath({-5, 0.1f, 4}, {5, 0.1f, 6}, 1 << 2, path));
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  EXPECT_FALSE(nav.FindPath({0, 0.1f, 5}, {0, 0, 0}, 1, path)) << "the start is on area 2 only";
}

TEST(NavMeshService, ASceneWithoutGroundHasNoMeshAndNoPaths) {
  Runtime rt;
  NavMeshService& nav = NavMeshService::Of(rt);
  EXPECT_EQ(nav.Mesh(), nullptr);
  NavPath path;
  EXPECT_FALSE(nav.FindPath({0, 0, 0}, {1, 0, 0}, 1, path));
  // A failed search still sets the status.
  EXPECT_EQ(path.status, NavPathStatus::Invalid);
}

TEST(NavMeshService, TheSceneFileSaysHowWideTheWalkersAre) {
  Runtime rt;
  const std::filesystem::path scenes = std::filesystem::path(TW_SOURCE_DIR) / "tests/engine/nav/scenes";
  auto& templates = rt.AddService<TemplateLibrary>(scenes);
  auto& manager = rt.AddService<SceneManager>(rt, templates, scenes);
  NavMeshService& nav = NavMeshService::Of(rt);
  NavPath path;
  // A wall with a two-unit gap: narrow walkers pass, wide ones find no way through.
  ASSERT_TRUE(manager.LoadNow("NarrowAgents"));
  EXPECT_FLOAT_EQ(nav.CurrentSettings().agent_radius, 0.4f);
  ASSERT_TRUE(nav.FindPath({-5, 0, 0}, {5, 0, 0}, 1, path));
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  ASSERT_TRUE(manager.LoadNow("WideAgents"));
  ASSERT_TRUE(nav.FindPath({-5, 0, 0}, {5, 0, 0}, 1, path));
  // FindPath returns true here too; only the status tells that the path stops at the wall.
  EXPECT_EQ(path.status, NavPathStatus::Partial);
}
