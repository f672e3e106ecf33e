#pragma once
// How a grass material grows blades on the vertices of the mesh it is drawn with: one tuft of
// three blades per vertex, each turned, placed and sized by a hash of where it stands, bending
// in a gentle wind and shrinking away in the distance. The tuft's root colour shades to the tip
// colour, both multiplied by the material's colour.
#include <glm/glm.hpp>

#include "engine/assets/Field.h"
#include "engine/core/Color.h"

namespace tw::engine {

struct GrassLook {
  float height = 0.4f;        // world units, the tallest blades a third more
  float width = 0.06f;        // of a blade at its root
  float jitter = 0.35f;       // how far a tuft may stray from its vertex
  float sway = 0.08f;         // how far a tip bends in the wind
  float sway_speed = 1.7f;    // radians per second
  glm::vec2 wind{0.8f, 0.6f};  // the way the wind blows, on the ground
  float fade_distance = 32.0f;  // from the camera; tufts shrink to nothing over its last third
  Color root_color{0.28f, 0.42f, 0.16f};
  Color tip_color{0.62f, 0.75f, 0.32f};

  template <class F>
  static void Describe(F& f) {
    f.Field("height", &GrassLook::height, {0, 10})
        .Field("width", &GrassLook::width, {0, 10})
        .Field("jitter", &GrassLook::jitter, {0, 10})
        .Field("sway", &GrassLook::sway, {0, 10})
        .Field("sway_speed", &GrassLook::sway_speed, {0, 100})
        .Field("wind", &GrassLook::wind, {-1, 1})
        .Field("fade_distance", &GrassLook::fade_distance, {0, 10000})
        .Field("root_color", &GrassLook::root_color)
        .Field("tip_color", &GrassLook::tip_color);
  }
};

}  // namespace tw::engine
