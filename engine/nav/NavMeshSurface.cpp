/*
 * Copies the component's six build values into a NavMeshSettings, whose query_extent and bounds
 * keep their defaults; layers is not carried over.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/assets/Field.h"

namespace tw::engine {

NavMeshSettings NavMeshSurface::Settings() const {
  NavMeshSettings s;
  s.agent_radius = agent_radius;
  s.agent_height = agent_height;
  s.step_height = step_height;
  s.max_slope = max_slope;
  s.cell_size = cell_size;
  s.cell_height = cell_height;
  return s;
}

}  // namespace tw::engine

using tw::engine::NavMeshSurface;
TW_REGISTER_COMPONENT(NavMeshSurface, 0)
