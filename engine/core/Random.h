#pragma once
#include <cstdint>
#include <random>

namespace tw::engine {

// Seedable so headless runs and tests replay exactly.
class Random {
 public:
  explicit Random(uint64_t seed = 0x7111a0c) : engine_(seed) {}
  void Seed(uint64_t seed) { engine_.seed(seed); }

  float Value();                     // uniform in [0, 1)
  float Range(float min, float max);  // uniform in [min, max]
  int Range(int min, int max);        // uniform in [min, max); min when max <= min

 private:
  std::mt19937_64 engine_;
};

// The current runtime's generator.
Random& Rand();

}  // namespace tw::engine
