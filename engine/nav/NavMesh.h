#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/NavMeshStats.h"
#include "engine/nav/NavPath.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace tw::engine {

// A built navigation mesh and the Detour query over it. Queries may come from several threads;
// they take turns on the one query object.
class NavMesh {
 public:
  // Null, after logging why, when the geometry holds nothing walkable or Recast gives up.
  static std::shared_ptr<NavMesh> Build(const NavGeometry& geometry, const NavMeshSettings& settings);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // True when a complete or partial path was found. area_mask bit i admits area i.
  bool FindPath(glm::vec3 from, glm::vec3 to, int32_t area_mask, NavPath& out) const;
  // The nearest point on the mesh within the query extent of p.
  bool SamplePosition(glm::vec3 p, int32_t area_mask, glm::vec3& out) const;
  // The mesh's surface as a triangle list, for drawing it.
  void DebugTriangles(std::vector<glm::vec3>& out) const;

  const NavMeshSettings& Settings() const { return settings_; }
  const NavMeshStats& Stats() const { return stats_; }

 private:
  NavMesh() = default;

  NavMeshSettings settings_;
  NavMeshStats stats_;
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  mutable std::mutex mutex_;
};

}  // namespace tw::engine
