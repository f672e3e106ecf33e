/*
 * Turns a point of a clip's cycle into the factor, from -1 to 1, that scales a track's offsets.
 */
#include "engine/anim/AnimTrack.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace tw::engine {

float AnimTrack::Shape(AnimWave wave, float u) {
  const float two_pi = glm::two_pi<float>();
  switch (wave) {
    case AnimWave::Sine:
      return std::sin(two_pi * u);
    case AnimWave::Pulse: {
      // Floor wraps negative u as well: -0.25 becomes 0.75.
      const float f = u - std::floor(u);
      return std::sin(glm::pi<float>() * f);
    }
    case AnimWave::Bounce:
      return std::abs(std::sin(two_pi * u));
    case AnimWave::Hold:
      return 1.0f;
  }
  return 0.0f;
}

}  // namespace tw::engine
