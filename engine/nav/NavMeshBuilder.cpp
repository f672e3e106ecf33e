/*
 * Cuts world triangles into square tiles, runs each tile through Recast's stages and returns
 * packed Detour tiles with the parameters to start a mesh from them. Build checks the settings,
 * fixes one grid for the whole scene, marks walkable triangles and sorts them into one TileJob per
 * tile. Up to four threads, the caller among them, then claim jobs from a shared counter and call
 * BuildTile, writing into slots kept per tile. After the join the filled slots are gathered in
 * grid order and their counts added to the stats.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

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

// Recast objects must go back through their own free functions. These deleters let unique_ptr do
// that on each early return of BuildTile.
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

// Beyond this many cells a build takes seconds.
constexpr int64_t kSlowGridCells = 2048 * 2048;
// Beyond this many it is refused: 16384 cells a side is over three kilometres at the default
// 0.2 m cell, far more than any scene walks.
constexpr int64_t kMaxGridCells = int64_t{16384} * 16384;

// Recast reserves area 0 for "not walkable", so our areas 0-15 travel as 1-16.
constexpr unsigned char ToRecastArea(uint8_t area) { return static_cast<unsigned char>(area + 1); }

// Surfaces count whichever way they are wound: a designer's ground mesh facing down is still
// ground, and the underside of a closed solid is covered by its top anyway.
std::vector<unsigned char> MarkWalkable(const NavGeometry& g, float max_slope_degrees) {
  // The up part of a unit normal is the cosine of the slope: a limit of 60 degrees gives 0.5, so
  // flat ground (1.0) passes and a wall (0.0) does not.
  const float min_up = std::cos(glm::radians(max_slope_degrees));
  std::vector<unsigned char> areas(g.TriangleCount(), RC_NULL_AREA);
  for (size_t t = 0; t < areas.size(); ++t) {
    uint8_t area = t < g.areas.size() ? g.areas[t] : NavGeometry::kDefaultArea;
    // The triangle keeps RC_NULL_AREA but is still rasterized, which is how it blocks the way.
    if (area == NavGeometry::kNotWalkable) continue;
    glm::vec3 a = g.vertices[g.indices[t * 3]], b = g.vertices[g.indices[t * 3 + 1]], c = g.vertices[g.indices[t * 3 + 2]];
    glm::vec3 n = glm::cross(b - a, c - a);
    float len = glm::length(n);
    // A triangle without area has no usable normal; the negated test also catches a length that is
    // not a number.
    if (!(len > 1e-12f)) continue;
    if (std::fabs(n.y) / len > min_up) areas[t] = ToRecastArea(area);
  }
  return areas;
}

// One tile's share of the work: its bounds with the border, and the triangles reaching in.
struct TileJob {
  // Column and row in the tile grid; y counts along world z.
  int x = 0, y = 0;
  // Three indices into the shared vertex array for each entry in areas.
  std::vector<int> tris;
  std::vector<unsigned char> areas;
};

// Builds one tile; false leaves the tile empty (nothing walkable or a stage failed, logged).
bool BuildTile(rcContext& ctx, const NavGeometry& g, const rcConfig& base, const NavMeshSettings& s, const TileJob& job,
               NavMeshBuilder::Tile& tile, int& polygons, int& vertices) {
  // A copy, because the threads share base. Only x and z are narrowed; the height range stays that
  // of the whole grid, so heights are measured from the same floor in each tile.
  rcConfig cfg = base;
  const float tile_size = static_cast<float>(cfg.tileSize) * cfg.cs;
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  // With 0.2 m cells and a border of 5, a tile is 12.8 m wide and tile 1 spans 11.8 to 26.6 m from
  // the grid's corner: 74 cells, which is 64 + 2 * 5.
  cfg.bmin[0] = base.bmin[0] + static_cast<float>(job.x) * tile_size - border;
  cfg.bmin[2] = base.bmin[2] + static_cast<float>(job.y) * tile_size - border;
  cfg.bmax[0] = base.bmin[0] + static_cast<float>(job.x + 1) * tile_size + border;
  cfg.bmax[2] = base.bmin[2] + static_cast<float>(job.y + 1) * tile_size + border;
  cfg.width = cfg.height = cfg.tileSize + cfg.borderSize * 2;

  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    return false;
  }
  const int ntris = static_cast<int>(job.tris.size() / 3);
  if (!rcRasterizeTriangles(&ctx, &g.vertices[0].x, static_cast<int>(g.vertices.size()), job.tris.data(),
                            job.areas.data(), ntris, *solid, cfg.walkableClimb)) {
    return false;
  }
  // This filter can make low steps walkable again, while the next two only take spans away. It has
  // to run first or it could undo their work.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return false;
  // The compact field holds what the later stages need, so the large solid one is released before
  // they allocate.
  solid.reset();
  // Only walkable spans are carried into the compact field, so zero means there is nothing to
  // stand on.
  if (chf->spanCount == 0) return false;
  // Pulls the surface back from walls and edges by the agent's radius, so a path can treat the
  // agent as a point.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return false;
  // The watershed partition in rcBuildRegions works on these distances, so they must exist first.
  if (!rcBuildDistanceField(&ctx, *chf)) return false;
  if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return false;

  std::unique_ptr<rcContourSet, ContourDeleter> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return false;
  if (cset->nconts == 0) return false;
  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return false;
  std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
    return false;
  }
  if (pmesh->npolys == 0) return false;

  for (int i = 0; i < pmesh->npolys; ++i) {
    // Back to our area numbers; the polygon's flag bit is what area masks test.
    unsigned char area = pmesh->areas[i] == RC_NULL_AREA ? 0 : static_cast<unsigned char>(pmesh->areas[i] - 1);
    // Area 2 arrives from Recast as 3, is stored as 2 and gets the flag 4.
    pmesh->areas[i] = area;
    pmesh->flags[i] = static_cast<unsigned short>(1u << area);
  }

  // Zeroed first, so the off-mesh connections, which are not filled in, count as none.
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
  // Detour takes the agent's sizes in world units, unlike the cell counts in cfg.
  params.walkableHeight = s.agent_height;
  params.walkableRadius = s.agent_radius;
  params.walkableClimb = s.step_height;
  params.tileX = job.x;
  params.tileY = job.y;
  // Recast has already trimmed the border from these bounds, so neighbouring tiles meet edge to
  // edge.
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  // The tree lets nearest-polygon queries skip most of a tile.
  params.buildBvTree = true;
  if (!dtCreateNavMeshData(&params, &tile.data, &tile.size)) {
    spdlog::error("navmesh: could not pack tile {},{} of {} polygons", job.x, job.y, pmesh->npolys);
    return false;
  }
  // Set only on success, so a failed tile adds nothing to the totals.
  polygons = pmesh->npolys;
  vertices = pmesh->nverts;
  return true;
}

}  // namespace

bool NavMeshBuilder::Build(const NavGeometry& g, const NavMeshSettings& s, Result& result, NavMeshStats& stats) {
  // Both outputs are cleared up front, so a caller never sees results of an earlier build after a
  // failure.
  stats = {};
  result = {};
  stats.input_triangles = g.TriangleCount();
  if (g.TriangleCount() == 0 || g.vertices.empty()) {
    spdlog::info("navmesh: no geometry to build from");
    return false;
  }
  // Written as !(x > 0) so that a cell size or height that is not a number is refused too.
  if (!(s.cell_size > 0.0f) || !(s.cell_height > 0.0f) || !(s.agent_height > 0.0f) || s.agent_radius < 0.0f) {
    spdlog::error("navmesh: cell sizes and agent height must be positive (cell {} x {}, agent height {})",
                  s.cell_size, s.cell_height, s.agent_height);
    return false;
  }

  rcConfig cfg{};
  cfg.cs = s.cell_size;
  cfg.ch = s.cell_height;
  cfg.walkableSlopeAngle = s.max_slope;
  // Height and radius round up and the climb rounds down, so the grid never promises more room
  // than the agent needs. At a cell height of 0.25, an agent of 1.8 takes 8 cells and a step of
  // 0.4 only 1.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agent_height / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(std::max(s.step_height, 0.0f) / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agent_radius / cfg.cs));
  // Twelve world units expressed in cells: 48 at a cell size of 0.25.
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Both limits count cells. At 0.25 m, 64 cells are 4 square metres, below which an isolated
  // region is dropped; regions under 400 cells, 25 square metres, are merged into a neighbour
  // where possible.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.tileSize = kTileCells;
  // Erosion treats the end of the field as a wall, so the border must be wider than the radius to
  // keep that effect outside the tile.
  cfg.borderSize = cfg.walkableRadius + 3;  // neighbouring tiles must agree at their seams
  cfg.detailSampleDist = cfg.cs * 6.0f;
  cfg.detailSampleMaxError = cfg.ch;
  rcCalcBounds(&g.vertices[0].x, static_cast<int>(g.vertices.size()), cfg.bmin, cfg.bmax);
  if (s.HasBounds()) {
    // Steps over y, which is limited below only if its own range is set. The given bounds can
    // shrink the geometry's box but never enlarge it.
    for (int i = 0; i < 3; i += 2) {
      cfg.bmin[i] = std::max(cfg.bmin[i], s.bounds_min[i]);
      cfg.bmax[i] = std::min(cfg.bmax[i], s.bounds_max[i]);
    }
    if (s.bounds_min.y < s.bounds_max.y) {
      cfg.bmin[1] = std::max(cfg.bmin[1], s.bounds_min.y);
      cfg.bmax[1] = std::min(cfg.bmax[1], s.bounds_max.y);
    }
    // Perfectly flat ground has equal lowest and highest y, so only x and z need a real extent.
    if (!(cfg.bmin[0] < cfg.bmax[0] && cfg.bmin[1] <= cfg.bmax[1] && cfg.bmin[2] < cfg.bmax[2])) {
      spdlog::info("navmesh: no geometry inside the navigation bounds");
      return false;
    }
  }
  // Counted in doubles first: a tiny cell or a far-flung object would overflow the grid's ints,
  // and a grid this large would take gigabytes before a single tile was built.
  const double cells_x = std::ceil((static_cast<double>(cfg.bmax[0]) - cfg.bmin[0]) / cfg.cs);
  const double cells_z = std::ceil((static_cast<double>(cfg.bmax[2]) - cfg.bmin[2]) / cfg.cs);
  // A square of 5 km at 0.2 m gives 25000 x 25000, or 625 million cells, and is refused. The
  // negated test also refuses a product that is not a number.
  if (!(cells_x * cells_z <= static_cast<double>(kMaxGridCells))) {
    spdlog::error("navmesh: a {:.0f}x{:.0f} grid of {} m cells is too large (at most {} cells): raise the "
                  "scene's navigation cell_size or set its navigation bounds",
                  cells_x, cells_z, cfg.cs, kMaxGridCells);
    return false;
  }
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  if (static_cast<int64_t>(cfg.width) * cfg.height > kSlowGridCells) {
    spdlog::warn("navmesh: a {}x{} grid builds slowly; bound the walked area or raise the cell size", cfg.width,
                 cfg.height);
  }
  stats.grid_width = cfg.width;
  stats.grid_height = cfg.height;
  // Rounds up, so a partly filled last tile still counts: 64 cells make one tile, 100 make two.
  const int tiles_x = (cfg.width + kTileCells - 1) / kTileCells;
  const int tiles_y = (cfg.height + kTileCells - 1) / kTileCells;
  const float tile_size = static_cast<float>(kTileCells) * cfg.cs;
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;

  // Hand each triangle to every tile its footprint (with the border) reaches.
  std::vector<unsigned char> areas = MarkWalkable(g, s.max_slope);
  std::vector<TileJob> jobs(static_cast<size_t>(tiles_x * tiles_y));
  for (size_t i = 0; i < jobs.size(); ++i) {
    // Row by row, matching the y * tiles_x + x lookup used when triangles are handed out.
    jobs[i].x = static_cast<int>(i) % tiles_x;
    jobs[i].y = static_cast<int>(i) / tiles_x;
  }
  for (size_t t = 0; t < g.TriangleCount(); ++t) {
    const uint32_t* idx = &g.indices[t * 3];
    float lo_x = g.vertices[idx[0]].x, hi_x = lo_x, lo_z = g.vertices[idx[0]].z, hi_z = lo_z;
    for (int k = 1; k < 3; ++k) {
      lo_x = std::min(lo_x, g.vertices[idx[k]].x);
      hi_x = std::max(hi_x, g.vertices[idx[k]].x);
      lo_z = std::min(lo_z, g.vertices[idx[k]].z);
      hi_z = std::max(hi_z, g.vertices[idx[k]].z);
    }
    // Clamped before the conversion: a vertex far out (or not a number) would overflow an int.
    auto cell = [&](float v, float origin, int count) {
      // Gives -1 for anything before the grid or not a number, and count for anything past it, so
      // the caller can tell outside from inside.
      const float c = std::floor((v - origin) / tile_size);
      if (!(c >= -1.0f)) return -1;
      return c > static_cast<float>(count) ? count : static_cast<int>(c);
    };
    // With 12.8 m tiles and a 1 m border, a triangle from 12.0 to 12.5 m lies in tile 0 but also
    // reaches tile 1, because 13.5 is past the seam.
    int x0 = cell(lo_x - border, cfg.bmin[0], tiles_x), x1 = cell(hi_x + border, cfg.bmin[0], tiles_x);
    int y0 = cell(lo_z - border, cfg.bmin[2], tiles_y), y1 = cell(hi_z + border, cfg.bmin[2], tiles_y);
    if (x1 < 0 || y1 < 0 || x0 >= tiles_x || y0 >= tiles_y) continue;  // outside the bounds
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, tiles_x - 1);
    y1 = std::min(y1, tiles_y - 1);
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        TileJob& job = jobs[static_cast<size_t>(y * tiles_x + x)];
        // Only indices are copied; the vertices stay shared, and a triangle near a seam is listed
        // in several jobs.
        job.tris.insert(job.tris.end(), {static_cast<int>(idx[0]), static_cast<int>(idx[1]), static_cast<int>(idx[2])});
        job.areas.push_back(areas[t]);
      }
    }
  }

  // Tiles are independent; a few threads share them out.
  std::vector<Tile> built(jobs.size());
  // Sized before the threads start and never resized while they run. Each thread writes only the
  // slots of the jobs it claimed, so no lock is needed.
  std::vector<int> polys(jobs.size(), 0), verts(jobs.size(), 0);
  std::atomic<size_t> next{0};
  auto work = [&] {
    LogContext ctx;
    // The atomic increment gives each index to exactly one thread, and a slow tile does not hold
    // up the others.
    for (size_t i = next++; i < jobs.size(); i = next++) {
      if (!jobs[i].tris.empty()) BuildTile(ctx, g, cfg, s, jobs[i], built[i], polys[i], verts[i]);
    }
  };
  // hardware_concurrency may return 0 when it does not know, which the clamp turns into 1.
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  std::vector<std::thread> pool;
  // Starts at 1 because the calling thread works too. With four threads allowed and two tiles,
  // only one extra thread is started.
  for (unsigned i = 1; i < threads && i < jobs.size(); ++i) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();

  for (size_t i = 0; i < built.size(); ++i) {
    // Tiles without triangles, without walkable ground or with a failed stage have no data.
    if (!built[i].data) continue;
    result.tiles.push_back(built[i]);
    stats.polygons += polys[i];
    stats.vertices += verts[i];
    stats.bytes += static_cast<size_t>(built[i].size);
  }
  if (result.tiles.empty()) {
    spdlog::info("navmesh: nothing walkable in {} triangles", stats.input_triangles);
    return false;
  }
  // Detour places tile x,y at this origin plus its number times the tile size, so these values
  // must match the bounds BuildTile worked with.
  rcVcopy(result.params.orig, cfg.bmin);
  result.params.tileWidth = tile_size;
  result.params.tileHeight = tile_size;
  // Room for the whole grid, empty tiles included.
  result.params.maxTiles = static_cast<int>(jobs.size());
  // The limit is per tile, not a total: tiles of 12, 40 and 7 polygons give 40.
  int max_polys = 1;
  for (int p : polys) max_polys = std::max(max_polys, p);
  result.params.maxPolys = max_polys;
  return true;
}

}  // namespace tw::engine
