#pragma once
// What a scene file says about the whole scene besides its objects: the light and how its
// navigation mesh is built. The renderer and the navigation service read them from the
// SceneManager when a scene has loaded.
#include <glm/glm.hpp>

#include "engine/core/Color.h"

namespace tw::engine {

struct SceneSettings {
  struct Lighting {
    glm::vec3 sun_direction{0.35f, -0.8f, 0.5f};  // the way the light travels
    Color sun_color{1.0f, 0.95f, 0.85f};
    float sun_intensity = 1.0f;
    float shadow_strength = 1.0f;  // 0: no shadows
    float ambient_intensity = 1.0f;
    // Sky and ambient colours: the sky overhead, the horizon (also the fog) and the light
    // bounced up from the ground.
    Color sky_color{0.36f, 0.58f, 0.86f};
    Color horizon_color{0.80f, 0.87f, 0.93f};
    Color ground_color{0.45f, 0.42f, 0.36f};
    float fog_density = 0.006f;
    template <class F>
    static void Describe(F& f) {
      f.Field("sun_direction", &Lighting::sun_direction)
          .Field("sun_color", &Lighting::sun_color)
          .Field("sun_intensity", &Lighting::sun_intensity, {0, 100})
          .Field("shadow_strength", &Lighting::shadow_strength, {0, 1})
          .Field("ambient_intensity", &Lighting::ambient_intensity, {0, 100})
          .Field("sky_color", &Lighting::sky_color)
          .Field("horizon_color", &Lighting::horizon_color)
          .Field("ground_color", &Lighting::ground_color)
          .Field("fog_density", &Lighting::fog_density, {0, 1});
    }
  };

  // The walking agent and the voxel grid of the navigation mesh.
  struct Navigation {
    float agent_radius = 0.5f;
    float agent_height = 2.0f;
    float step_height = 0.4f;
    float max_slope = 45.0f;  // degrees
    float cell_size = 0.2f;
    float cell_height = 0.1f;
    // The part of the world that is walked, when min < max on X and Z; scenery beyond it (a
    // ground to the horizon, far hills) only costs build time. Unset: everything.
    glm::vec3 bounds_min{0.0f};
    glm::vec3 bounds_max{0.0f};
    template <class F>
    static void Describe(F& f) {
      f.Field("agent_radius", &Navigation::agent_radius, {0, 10})
          .Field("agent_height", &Navigation::agent_height, {0.1, 20})
          .Field("step_height", &Navigation::step_height, {0, 10})
          .Field("max_slope", &Navigation::max_slope, {0, 90})
          .Field("cell_size", &Navigation::cell_size, {0.05, 10})
          .Field("cell_height", &Navigation::cell_height, {0.01, 10})
          .Field("bounds_min", &Navigation::bounds_min, {-1e6, 1e6})
          .Field("bounds_max", &Navigation::bounds_max, {-1e6, 1e6});
    }
  };

  Lighting lighting;
  Navigation navigation;
};

}  // namespace tw::engine
