#pragma once

#include <glm/vec3.hpp>

namespace tw::engine {

// How a scene's navigation mesh is built: the walking agent and the voxel grid it is carved from.
struct NavMeshSettings {
  float agent_radius = 0.5f;  // obstacles are kept this far from the walkable surface
  float agent_height = 2.0f;  // overhangs lower than this block the way
  float step_height = 0.4f;   // ledges up to this height are climbed
  float max_slope = 45.0f;    // degrees
  float cell_size = 0.25f;    // horizontal voxel size: half the agent radius suits open ground
  float cell_height = 0.1f;   // vertical voxel size
  // How far the ends of a path request may lie from the mesh, horizontally; vertically the
  // search reaches agent_height.
  float query_extent = 2.0f;
  // The part of the world that is walked, when min < max on X and Z: scenery beyond it (a
  // horizon-wide ground, distant hills) would only cost build time.
  glm::vec3 bounds_min{0.0f};
  glm::vec3 bounds_max{0.0f};

  bool HasBounds() const { return bounds_min.x < bounds_max.x && bounds_min.z < bounds_max.z; }
};

}  // namespace tw::engine
