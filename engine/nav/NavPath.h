#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace tw::engine {

// Complete: the corners reach the destination. Partial: they stop at the reachable point nearest
// to it. Invalid: no path, because an end lies off the mesh or there is no mesh.
enum class NavPathStatus { Complete, Partial, Invalid };

struct NavPath {
  NavPathStatus status = NavPathStatus::Invalid;
  std::vector<glm::vec3> corners;  // walking order; the first at the start
};

}  // namespace tw::engine
