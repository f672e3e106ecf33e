#pragma once

#include <cstddef>

namespace tw::engine {

// What a build produced and what it cost, for logs and benchmarks.
struct NavMeshStats {
  size_t input_triangles = 0;
  int grid_width = 0;
  int grid_height = 0;
  int polygons = 0;
  int vertices = 0;
  size_t bytes = 0;
  double build_ms = 0.0;
};

}  // namespace tw::engine
