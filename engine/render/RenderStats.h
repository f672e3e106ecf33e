#pragma once
#include <cstddef>
#include <cstdint>

namespace tw::engine {

// What the last frame did, for tests, benchmarks and the frame-rate readout.
struct RenderStats {
  uint64_t frame = 0;           // frames ended so far
  size_t items = 0;             // draws submitted
  size_t culled = 0;            // of those, outside the view
  size_t batches = 0;           // draw calls for the world
  size_t instances = 0;         // objects drawn by those calls
  size_t shadow_batches = 0;
  size_t shadow_instances = 0;
  size_t overlay_commands = 0;  // 2D draw calls
  size_t triangles = 0;         // world triangles drawn, instances included
  size_t shadow_triangles = 0;  // the same for the shadow map
  bool shadow_map_kept = false;  // the map was not drawn again: the last frame's served
};

}  // namespace tw::engine
