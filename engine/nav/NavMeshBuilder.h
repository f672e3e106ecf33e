#pragma once

#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/NavMeshStats.h"

namespace tw::engine {

// Runs Recast over a triangle soup and packs the result as one Detour tile.
class NavMeshBuilder {
 public:
  struct Tile {
    unsigned char* data = nullptr;  // dtAlloc'd; the navigation mesh takes ownership
    int size = 0;
  };

  // False when there is nothing to walk on or a stage fails; why is logged.
  static bool Build(const NavGeometry& geometry, const NavMeshSettings& settings, Tile& tile, NavMeshStats& stats);
};

}  // namespace tw::engine
