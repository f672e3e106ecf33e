#pragma once
// How one clip moves one part of a figure: a swing (Euler degrees) and a shift (local units) at
// full strength, shaped over the clip's cycle by a wave.
#include <string>

#include <glm/vec3.hpp>

#include "engine/assets/Enum.h"

namespace tw::engine {

enum class AnimWave {
  Sine = 0,    // out one way, back, out the other way: limbs swinging
  Pulse = 1,   // out and back once, never past rest: a reach, a nod
  Bounce = 2,  // out and back twice, never past rest: the bob of a walk (one per step)
  Hold = 3,    // the full offset for as long as the clip plays: a pose (sleeping, riding)
};
TW_ENUM(AnimWave, Sine, Pulse, Bounce, Hold)

struct AnimTrack {
  std::string part;          // a child object by name (the whole subtree is searched); "" for the animator's own object
  glm::vec3 rotate{0.0f};    // degrees about the part's local axes at full strength
  glm::vec3 move{0.0f};      // offset from the part's rest position at full strength
  float phase = 0.0f;        // fraction of a cycle this track runs ahead (0.5: opposite leg)
  AnimWave wave = AnimWave::Sine;

  // The wave's value at a point u of the cycle (u in cycles, any real number).
  static float Shape(AnimWave wave, float u);

  template <class F>
  static void Describe(F& f) {
    f.Field("part", &AnimTrack::part)
        .Field("rotate", &AnimTrack::rotate)
        .Field("move", &AnimTrack::move)
        .Field("phase", &AnimTrack::phase)
        .Field("wave", &AnimTrack::wave);
  }
};

}  // namespace tw::engine
