#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"

using namespace tw::engine;

namespace {

// An axis-aligned box as twelve outward-wound triangles.
void AddBox(NavGeometry& g, glm::vec3 center, glm::vec3 size, uint8_t area = NavGeometry::kDefaultArea) {
  glm::vec3 h = size * 0.5f;
  std::vector<glm::vec3> v;
  for (int i = 0; i < 8; ++i) v.push_back(center + glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z));
  static const uint32_t faces[6][4] = {{2, 6, 7, 3}, {0, 1, 5, 4}, {1, 3, 7, 5}, {0, 4, 6, 2}, {4, 5, 7, 6}, {0, 2, 3, 1}};
  std::vector<uint32_t> idx;
  for (const auto& f : faces) idx.insert(idx.end(), {f[0], f[1], f[2], f[0], f[2], f[3]});
  g.Add(v, idx, area);
}

// A 20 x 20 floor with its top at y = 0.
NavGeometry Floor() {
  NavGeometry g;
  AddBox(g, {0, -0.5f, 0}, {20, 1, 20});
  return g;
}

bool InsideFootprint(glm::vec3 p, glm::vec3 center, glm::vec3 half) {
  return std::abs(p.x - center.x) < half.x && std::abs(p.z - center.z) < half.z;
}

}  // namespace

TEST(NavMesh, PathAroundAWallIsCompleteAndNeverCrossesIt) {
  NavGeometry g = Floor();
  const glm::vec3 wall_center{0, 1, 0}, wall_size{1, 2, 12};
  AddBox(g, wall_center, wall_size);
  auto nav = NavMesh::Build(g, {});
  ASSERT_TRUE(nav);
  EXPECT_GT(nav->Stats().polygons, 0);

  const glm::vec3 from{-5, 0, 0}, to{5, 0, 0};
  NavPath path;
  ASSERT_TRUE(nav->FindPath(from, to, 1, path));
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  ASSERT_GE(path.corners.size(), 3u);  // straight through is impossible
  EXPECT_LT(glm::distance(path.corners.front(), from), 0.3f);
  EXPECT_LT(glm::distance(path.corners.back(), to), 0.3f);
  for (size_t i = 0; i + 1 < path.corners.size(); ++i) {
    for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
      glm::vec3 p = glm::mix(path.corners[i], path.corners[i + 1], t);
      ASSERT_FALSE(InsideFootprint(p, wall_center, wall_size * 0.5f + 0.3f)) << "segment " << i << " at t=" << t;
    }
  }
}

TEST(NavMesh, IslandIsReachedOnlyPartially) {
  NavGeometry g = Floor();
  AddBox(g, {16, -0.5f, 0}, {6, 1, 6});  // across a two-unit gap
  auto nav = NavMesh::Build(g, {});
  ASSERT_TRUE(nav);
  NavPath path;
  EXPECT_TRUE(nav->FindPath({0, 0, 0}, {16, 0, 0}, 1, path));
  EXPECT_EQ(path.status, NavPathStatus::Partial);
  ASSERT_FALSE(path.corners.empty());
  EXPECT_LT(path.corners.back().x, 10.0f);  // stops at our side of the gap
}

TEST(NavMesh, EndsOffTheMeshGiveNoPath) {
  auto nav = NavMesh::Build(Floor(), {});
  ASSERT_TRUE(nav);
  struct Case {
    const char* name;
    glm::vec3 from, to;
  } cases[] = {
      {"destination far away", {0, 0, 0}, {100, 0, 100}},
      {"start far away", {100, 0, 100}, {0, 0, 0}},
      {"destination far above", {0, 0, 0}, {0, 30, 0}},
  };
  for (const Case& c : cases) {
    NavPath path;
    path.corners.push_back({1, 2, 3});
    EXPECT_FALSE(nav->FindPath(c.from, c.to, 1, path)) << c.name;
    EXPECT_EQ(path.status, NavPathStatus::Invalid) << c.name;
    EXPECT_TRUE(path.corners.empty()) << c.name;
  }
}

TEST(NavMesh, AreaMaskDecidesWhereTheWayLeads) {
  // Three strips; only the middle one is area 1, and it cuts the floor in two.
  NavGeometry g;
  AddBox(g, {-8, -0.5f, 0}, {8, 1, 20});
  AddBox(g, {0, -0.5f, 0}, {8, 1, 20}, 1);
  AddBox(g, {8, -0.5f, 0}, {8, 1, 20});
  auto nav = NavMesh::Build(g, {});
  ASSERT_TRUE(nav);
  NavPath path;
  ASSERT_TRUE(nav->FindPath({-8, 0, 0}, {8, 0, 0}, 0b11, path));
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  ASSERT_TRUE(nav->FindPath({-8, 0, 0}, {8, 0, 0}, -1, path));
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  ASSERT_TRUE(nav->FindPath({-8, 0, 0}, {-5, 0, 5}, 1, path));
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  // The far side is reachable only through area 1; its own polygons are admitted, so the
  // destination is found but not reached.
  ASSERT_TRUE(nav->FindPath({-8, 0, 0}, {8, 0, 0}, 1, path));
  EXPECT_EQ(path.status, NavPathStatus::Partial);
  // Standing on an area the mask leaves out is standing off the mesh.
  EXPECT_FALSE(nav->FindPath({0, 0, 0}, {0, 0, 5}, 1, path));
}

TEST(NavMesh, NothingWalkableBuildsNothing) {
  NavGeometry empty;
  EXPECT_EQ(NavMesh::Build(empty, {}), nullptr);
  NavGeometry walls;
  AddBox(walls, {0, 0, 0}, {0.2f, 10, 10}, NavGeometry::kNotWalkable);
  EXPECT_EQ(NavMesh::Build(walls, {}), nullptr);
  NavMeshSettings bad;
  bad.cell_size = 0;
  EXPECT_EQ(NavMesh::Build(Floor(), bad), nullptr);
}

// Whatever the settings say, no build asks for a grid of gigabytes: a cell of half a millimetre
// over a 20-unit floor is a 40000x40000 grid.
TEST(NavMesh, AGridTooLargeIsRefusedBeforeAnythingIsAllocated) {
  NavMeshSettings tiny;
  tiny.cell_size = 0.0005f;
  LogCapture log;
  EXPECT_EQ(NavMesh::Build(Floor(), tiny), nullptr);
  EXPECT_TRUE(log.Contains("grid of 0.0005 m cells is too large")) << (log.Lines().empty() ? "" : log.Lines()[0]);
  NavGeometry far = Floor();
  AddBox(far, {3e37f, 0, 0}, {1, 1, 1});  // an object beyond any grid's reach
  EXPECT_EQ(NavMesh::Build(far, {}), nullptr);
}

TEST(NavMesh, SteepRampIsNotWalkedButAGentleOneIs) {
  auto ramp = [](float slope_degrees) {
    NavGeometry g = Floor();
    float len = 6.0f, rise = len * std::tan(glm::radians(slope_degrees));
    std::vector<glm::vec3> v = {{-3, 0, 3}, {3, rise, 3}, {3, rise, 6}, {-3, 0, 6}};
    g.Add(v, {0, 2, 1, 0, 3, 2});
    return NavMesh::Build(g, {});
  };
  // Near the top end of each ramp, where only the ramp itself is within reach.
  auto near_top = [](float slope_degrees) { return glm::vec3(2.5f, 5.5f * std::tan(glm::radians(slope_degrees)), 4.5f); };
  glm::vec3 found;
  auto gentle = ramp(20.0f);
  ASSERT_TRUE(gentle);
  EXPECT_TRUE(gentle->SamplePosition(near_top(20.0f), 1, found));
  EXPECT_GT(found.y, 1.0f);
  auto steep = ramp(60.0f);
  ASSERT_TRUE(steep);
  EXPECT_FALSE(steep->SamplePosition(near_top(60.0f), 1, found));
}

TEST(NavMesh, DebugTrianglesLieOnTheWalkableSurface) {
  auto nav = NavMesh::Build(Floor(), {});
  ASSERT_TRUE(nav);
  std::vector<glm::vec3> tris;
  nav->DebugTriangles(tris);
  ASSERT_FALSE(tris.empty());
  EXPECT_EQ(tris.size() % 3, 0u);
  for (glm::vec3 v : tris) {
    EXPECT_NEAR(v.y, 0.0f, 0.25f);
    EXPECT_LE(std::abs(v.x), 10.0f);
  }
}

TEST(NavMesh, BoundsKeepTheBuildToTheWalkedArea) {
  NavGeometry g;
  AddBox(g, {0, -0.5f, 0}, {300, 1, 300});  // a horizon-wide ground
  NavMeshSettings s;
  s.bounds_min = {-10, -5, -10};
  s.bounds_max = {10, 5, 10};
  auto nav = NavMesh::Build(g, s);
  ASSERT_TRUE(nav);
  EXPECT_LE(nav->Stats().grid_width, 20.0f / s.cell_size + 1);
  NavPath path;
  EXPECT_TRUE(nav->FindPath({-8, 0, -8}, {8, 0, 8}, 1, path));
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  EXPECT_FALSE(nav->FindPath({-8, 0, -8}, {40, 0, 40}, 1, path));

  s.bounds_min = {200, -5, 200};
  s.bounds_max = {210, 5, 210};
  EXPECT_EQ(NavMesh::Build(g, s), nullptr) << "nothing inside";
}

TEST(NavMesh, TilesJoinSoPathsCrossTheirSeams) {
  NavGeometry g;
  AddBox(g, {0, -0.5f, 0}, {60, 1, 60});  // several tiles each way
  AddBox(g, {0, 1, 0}, {1, 2, 40});
  auto nav = NavMesh::Build(g, {});
  ASSERT_TRUE(nav);
  NavPath path;
  ASSERT_TRUE(nav->FindPath({-25, 0, -25}, {25, 0, 25}, 1, path));
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  EXPECT_LT(glm::distance(path.corners.back(), glm::vec3(25, 0, 25)), 0.3f);
}
