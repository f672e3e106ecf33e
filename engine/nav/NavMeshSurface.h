#pragma once

#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/nav/NavMeshSettings.h"

namespace tw::engine {

// A scene's navigation settings, placed on any object of the scene. The first one found
// decides; a scene without one is built with the defaults from all layers.
class NavMeshSurface : public Component {
 public:
  float agent_radius = NavMeshSettings{}.agent_radius;
  float agent_height = NavMeshSettings{}.agent_height;
  float step_height = NavMeshSettings{}.step_height;
  float max_slope = NavMeshSettings{}.max_slope;
  float cell_size = NavMeshSettings{}.cell_size;
  float cell_height = NavMeshSettings{}.cell_height;
  LayerMask layers = LayerMask::All();  // whose static colliders are walked on or walked around

  template <class F>
  static void Describe(F& f) {
    f.Field("agent_radius", &NavMeshSurface::agent_radius)
        .Field("agent_height", &NavMeshSurface::agent_height)
        .Field("step_height", &NavMeshSurface::step_height)
        .Field("max_slope", &NavMeshSurface::max_slope)
        .Field("cell_size", &NavMeshSurface::cell_size)
        .Field("cell_height", &NavMeshSurface::cell_height)
        .Field("layers", &NavMeshSurface::layers);
  }

  NavMeshSettings Settings() const;
};

}  // namespace tw::engine
