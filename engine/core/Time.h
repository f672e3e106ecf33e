#pragma once
#include <cstdint>

namespace tw::engine {

// Frame and physics-step clocks of one runtime. Scaled time drives gameplay and routines;
// physics runs at a fixed step fed from an accumulator so it is independent of frame rate.
struct Time {
  static constexpr float kFixedStep = 0.02f;
  static constexpr int kMaxStepsPerFrame = 8;  // a long hitch never turns into a physics avalanche

  float time_scale = 1.0f;
  float delta_time = 0.0f;           // scaled; the fixed step while a physics step runs
  float unscaled_delta_time = 0.0f;
  float fixed_delta_time = kFixedStep;
  double time = 0.0;                 // scaled seconds since start
  double unscaled_time = 0.0;
  double fixed_time = 0.0;
  uint64_t frame_count = 0;
  bool in_physics_step = false;
  float accumulator = 0.0f;
  float frame_delta = 0.0f;  // scaled frame time, kept while delta_time shows the step

  // Advances the frame clocks and returns how many fixed steps this frame owes.
  int BeginFrame(float real_dt);
  void BeginStep();
  void EndStep();
};

// Shorthands on the current runtime's clock.
float DeltaTime();
float FixedDeltaTime();
double TimeSinceStart();

}  // namespace tw::engine
