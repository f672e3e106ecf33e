#pragma once

#include <vector>

#include <DetourNavMesh.h>

#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/NavMeshStats.h"

namespace tw::engine {

// Runs Recast over a triangle soup, tile by tile on a few threads, and packs each tile for
// Detour. Tiles keep the watershed partition cheap on wide open ground and lift the vertex
// limit of a single mesh.
class NavMeshBuilder {
 public:
  static constexpr int kTileCells = 64;  // tile edge, in cells

  struct Tile {
    unsigned char* data = nullptr;  // dtAlloc'd; the navigation mesh takes ownership
    int size = 0;
  };
  struct Result {
    dtNavMeshParams params{};
    std::vector<Tile> tiles;  // only tiles with something walkable
  };

  // False when there is nothing to walk on or a stage fails; why is logged.
  static bool Build(const NavGeometry& geometry, const NavMeshSettings& settings, Result& result, NavMeshStats& stats);
};

}  // namespace tw::engine
