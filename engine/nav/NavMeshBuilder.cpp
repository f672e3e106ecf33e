#include "engine/nav/NavMeshBuilder.h"

#include <cmath>
#include <memory>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <spdlog/spdlog.h>

namespace tw::engine {
namespace {

class LogContext : public rcContext {
 public:
  LogContext() : rcContext(false) {}

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int) override {
    if (category == RC_LOG_ERROR) spdlog::error("navmesh: {}", msg);
    else if (category == RC_LOG_WARNING) spdlog::warn("navmesh: {}", msg);
  }
};

struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Recast reserves area 0 for "not walkable", so our areas 0-15 travel as 1-16.
constexpr unsigned char ToRecastArea(uint8_t area) { return static_cast<unsigned char>(area + 1); }

// Surfaces count whichever way they are wound: a designer's ground mesh facing down is still
// ground, and the underside of a closed solid is covered by its top anyway.
std::vector<unsigned char> MarkWalkable(const NavGeometry& g, float max_slope_degrees) {
  const float min_up = std::cos(glm::radians(max_slope_degrees));
  std::vector<unsigned char> areas(g.TriangleCount(), RC_NULL_AREA);
  for (size_t t = 0; t < areas.size(); ++t) {
    uint8_t area = t < g.areas.size() ? g.areas[t] : NavGeometry::kDefaultArea;
    if (area == NavGeometry::kNotWalkable) continue;
    glm::vec3 a = g.vertices[g.indices[t * 3]], b = g.vertices[g.indices[t * 3 + 1]], c = g.vertices[g.indices[t * 3 + 2]];
    glm::vec3 n = glm::cross(b - a, c - a);
    float len = glm::length(n);
    if (!(len > 1e-12f)) continue;
    if (std::fabs(n.y) / len > min_up) areas[t] = ToRecastArea(area);
  }
  return areas;
}

}  // namespace

bool NavMeshBuilder::Build(const NavGeometry& g, const NavMeshSettings& s, Tile& tile, NavMeshStats& stats) {
  LogContext ctx;
  stats = {};
  stats.input_triangles = g.TriangleCount();
  if (g.TriangleCount() == 0 || g.vertices.empty()) {
    spdlog::info("navmesh: no geometry to build from");
    return false;
  }
  if (!(s.cell_size > 0.0f) || !(s.cell_height > 0.0f) || !(s.agent_height > 0.0f) || s.agent_radius < 0.0f) {
    spdlog::error("navmesh: cell sizes and agent height must be positive (cell {} x {}, agent height {})",
                  s.cell_size, s.cell_height, s.agent_height);
    return false;
  }

  rcConfig cfg{};
  cfg.cs = s.cell_size;
  cfg.ch = s.cell_height;
  cfg.walkableSlopeAngle = s.max_slope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agent_height / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(std::max(s.step_height, 0.0f) / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agent_radius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.detailSampleDist = cfg.cs * 6.0f;
  cfg.detailSampleMaxError = cfg.ch;
  const float* verts = &g.vertices[0].x;
  const int nverts = static_cast<int>(g.vertices.size());
  const int ntris = static_cast<int>(g.TriangleCount());
  const int* tris = reinterpret_cast<const int*>(g.indices.data());
  rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  stats.grid_width = cfg.width;
  stats.grid_height = cfg.height;

  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    spdlog::error("navmesh: could not make a {}x{} heightfield", cfg.width, cfg.height);
    return false;
  }
  std::vector<unsigned char> areas = MarkWalkable(g, s.max_slope);
  if (!rcRasterizeTriangles(&ctx, verts, nverts, tris, areas.data(), ntris, *solid, cfg.walkableClimb)) return false;
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return false;
  solid.reset();
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return false;
  if (!rcBuildDistanceField(&ctx, *chf)) return false;
  if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return false;

  std::unique_ptr<rcContourSet, ContourDeleter> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return false;
  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return false;
  std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
    return false;
  }
  if (pmesh->npolys == 0) {
    spdlog::info("navmesh: nothing walkable in {} triangles", stats.input_triangles);
    return false;
  }
  if (pmesh->nverts >= 0xffff) {
    spdlog::error("navmesh: {} vertices is more than one mesh holds; raise the cell size", pmesh->nverts);
    return false;
  }

  for (int i = 0; i < pmesh->npolys; ++i) {
    // Back to our area numbers; the polygon's flag bit is what area masks test.
    unsigned char area = pmesh->areas[i] == RC_NULL_AREA ? 0 : static_cast<unsigned char>(pmesh->areas[i] - 1);
    pmesh->areas[i] = area;
    pmesh->flags[i] = static_cast<unsigned short>(1u << area);
  }

  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  params.walkableHeight = s.agent_height;
  params.walkableRadius = s.agent_radius;
  params.walkableClimb = s.step_height;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  if (!dtCreateNavMeshData(&params, &tile.data, &tile.size)) {
    spdlog::error("navmesh: could not pack {} polygons", pmesh->npolys);
    return false;
  }
  stats.polygons = pmesh->npolys;
  stats.vertices = pmesh->nverts;
  stats.bytes = static_cast<size_t>(tile.size);
  return true;
}

}  // namespace tw::engine
