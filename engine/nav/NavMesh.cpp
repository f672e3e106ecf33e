/*
 * Turns the tiles packed by NavMeshBuilder into a live Detour mesh and answers path and position
 * queries on it. Build hands the tile memory over one tile at a time and starts the query last.
 * FindPath and SamplePosition first snap world points to the nearest admitted polygon; they share
 * query_, whose search state a path query overwrites, so they hold mutex_ although they are const.
 * The mesh itself does not change after Build, so DebugTriangles reads it without the lock.
 */
#include "engine/nav/NavMesh.h"

#include <chrono>

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <spdlog/spdlog.h>

#include "engine/nav/NavMeshBuilder.h"

namespace tw::engine {
namespace {

// Farm walks cross a few hundred polygons at most; longer corridors come back partial.
constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 256;
// Size of the node pool of the path search; a search that runs out of nodes can still return a
// partial path.
constexpr int kQueryNodes = 4096;

dtQueryFilter MakeFilter(int32_t area_mask) {
  dtQueryFilter filter;
  // The builder gives a polygon of area i the flag 1 << i, so a mask of 5 admits areas 0 and 2,
  // and -1 admits all sixteen.
  filter.setIncludeFlags(static_cast<unsigned short>(static_cast<uint32_t>(area_mask) & 0xffffu));
  filter.setExcludeFlags(0);
  return filter;
}

}  // namespace

std::shared_ptr<NavMesh> NavMesh::Build(const NavGeometry& geometry, const NavMeshSettings& settings) {
  auto start = std::chrono::steady_clock::now();
  NavMeshBuilder::Result built;
  NavMeshStats stats;
  if (!NavMeshBuilder::Build(geometry, settings, built, stats)) return nullptr;
  // Frees the tiles the mesh has not taken over, from index `from` on.
  auto free_tiles = [&built](size_t from) {
    for (size_t i = from; i < built.tiles.size(); ++i) dtFree(built.tiles[i].data);
  };

  // The constructor is private, so std::make_shared could not call it. From here on each early
  // return lets the destructor free whatever was allocated.
  std::shared_ptr<NavMesh> nav(new NavMesh());
  nav->settings_ = settings;
  nav->mesh_ = dtAllocNavMesh();
  nav->query_ = dtAllocNavMeshQuery();
  if (!nav->mesh_ || !nav->query_ || dtStatusFailed(nav->mesh_->init(&built.params))) {
    free_tiles(0);
    spdlog::error("navmesh: Detour could not start a mesh of {} tiles", built.params.maxTiles);
    return nullptr;
  }
  for (size_t i = 0; i < built.tiles.size(); ++i) {
    if (dtStatusFailed(nav->mesh_->addTile(built.tiles[i].data, built.tiles[i].size, DT_TILE_FREE_DATA, 0, nullptr))) {
      // With DT_TILE_FREE_DATA the mesh owns a tile only once addTile succeeds. If tile 3 of 10 is
      // refused, tiles 3 to 9 are freed here and 0 to 2 go with the mesh.
      free_tiles(i);
      spdlog::error("navmesh: Detour refused a built tile");
      return nullptr;
    }
  }
  if (dtStatusFailed(nav->query_->init(nav->mesh_, kQueryNodes))) {
    spdlog::error("navmesh: could not start a query");
    return nullptr;
  }
  stats.build_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  nav->stats_ = stats;
  spdlog::info("navmesh: {} polygons, {} vertices, {:.1f} KB from {} triangles on a {}x{} grid in {:.1f} ms",
               stats.polygons, stats.vertices, static_cast<double>(stats.bytes) / 1024.0, stats.input_triangles,
               stats.grid_width, stats.grid_height, stats.build_ms);
  return nav;
}

NavMesh::~NavMesh() {
  // The query keeps a pointer to the mesh, so it goes first.
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

bool NavMesh::FindPath(glm::vec3 from, glm::vec3 to, int32_t area_mask, NavPath& out) const {
  out.status = NavPathStatus::Invalid;
  out.corners.clear();
  const dtQueryFilter filter = MakeFilter(area_mask);
  // These are half sizes: the search box reaches query_extent to each side and agent_height both
  // up and down.
  const float extents[3] = {settings_.query_extent, settings_.agent_height, settings_.query_extent};
  std::lock_guard lock(mutex_);

  dtPolyRef start_ref = 0, end_ref = 0;
  float start[3], end[3];
  query_->findNearestPoly(&from.x, extents, &filter, &start_ref, start);
  query_->findNearestPoly(&to.x, extents, &filter, &end_ref, end);
  // A reference stays 0 when no admitted polygon touches the box around its point.
  if (!start_ref || !end_ref) return false;

  dtPolyRef polys[kMaxPathPolys];
  int npolys = 0;
  dtStatus status = query_->findPath(start_ref, end_ref, start, end, &filter, polys, &npolys, kMaxPathPolys);
  if (dtStatusFailed(status) || npolys == 0) return false;

  // A corridor longer than the buffer is cut off at kMaxPathPolys, so the last polygon is compared
  // with the goal as well as the status.
  const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[npolys - 1] != end_ref;
  float target[3];
  dtVcopy(target, end);
  // The goal is not on the last polygon reached, so the path ends at that polygon's closest point
  // to it.
  if (partial) query_->closestPointOnPoly(polys[npolys - 1], end, target, nullptr);

  float corners[kMaxCorners * 3];
  int ncorners = 0;
  status = query_->findStraightPath(start, target, polys, npolys, corners, nullptr, nullptr, &ncorners, kMaxCorners);
  if (dtStatusFailed(status) || ncorners == 0) return false;
  out.corners.reserve(static_cast<size_t>(ncorners));
  for (int i = 0; i < ncorners; ++i) out.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
  out.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
  return true;
}

bool NavMesh::SamplePosition(glm::vec3 p, int32_t area_mask, glm::vec3& out) const {
  const dtQueryFilter filter = MakeFilter(area_mask);
  const float extents[3] = {settings_.query_extent, settings_.agent_height, settings_.query_extent};
  std::lock_guard lock(mutex_);
  dtPolyRef ref = 0;
  float nearest[3];
  query_->findNearestPoly(&p.x, extents, &filter, &ref, nearest);
  if (!ref) return false;
  out = {nearest[0], nearest[1], nearest[2]};
  return true;
}

void NavMesh::DebugTriangles(std::vector<glm::vec3>& out) const {
  out.clear();
  // The const pointer selects the public getTile; the non-const overload is private in Detour.
  const dtNavMesh* mesh = mesh_;
  for (int t = 0; t < mesh->getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh->getTile(t);
    if (!tile || !tile->header) continue;
    for (int i = 0; i < tile->header->polyCount; ++i) {
      const dtPoly& poly = tile->polys[i];
      if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
      const dtPolyDetail& detail = tile->detailMeshes[i];
      for (int j = 0; j < detail.triCount; ++j) {
        // Each detail triangle takes four bytes: three vertex numbers and one of edge flags.
        const unsigned char* tri = &tile->detailTris[(detail.triBase + j) * 4];
        for (int k = 0; k < 3; ++k) {
          // Numbers below vertCount are the polygon's own corners, the rest its extra height
          // vertices. In a polygon of 5 corners, number 6 is detail vertex vertBase + 1.
          const float* v = tri[k] < poly.vertCount ? &tile->verts[poly.verts[tri[k]] * 3]
                                                   : &tile->detailVerts[(detail.vertBase + tri[k] - poly.vertCount) * 3];
          out.emplace_back(v[0], v[1], v[2]);
        }
      }
    }
  }
}

}  // namespace tw::engine
