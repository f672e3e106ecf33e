#include "engine/core/Random.h"

#include "engine/core/Runtime.h"

namespace tw::engine {

float Random::Value() {
  // 24 random bits give every float in [0, 1) on an even grid and never 1.0.
  return static_cast<float>(engine_() >> 40) * (1.0f / 16777216.0f);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  std::uniform_int_distribution<int> dist(min, max - 1);
  return dist(engine_);
}

Random& Rand() { return Runtime::Current().random; }

}  // namespace tw::engine
