/*
 * Turns a frame's real duration into scaled time and a count of owed fixed steps. BeginStep and
 * EndStep bracket one step, swapping delta_time to the fixed step and back.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace tw::engine {

int Time::BeginFrame(float real_dt) {
  real_dt = std::max(real_dt, 0.0f);
  ++frame_count;
  unscaled_delta_time = real_dt;
  frame_delta = real_dt * time_scale;
  delta_time = frame_delta;
  unscaled_time += real_dt;
  time += frame_delta;
  accumulator += frame_delta;
  int steps = 0;
  // A small epsilon keeps 0.02-second frames from drifting into a skipped step by rounding.
  while (accumulator + 1e-6f >= fixed_delta_time && steps < kMaxStepsPerFrame) {
    accumulator -= fixed_delta_time;
    ++steps;
  }
  // At the cap the backlog is cut to one step: 0.5 s runs 8 steps, and the 0.34 s left becomes
  // 0.02.
  if (steps == kMaxStepsPerFrame) accumulator = std::min(accumulator, fixed_delta_time);
  // The epsilon may let a step overdraw slightly.
  accumulator = std::max(accumulator, 0.0f);
  return steps;
}

void Time::BeginStep() {
  in_physics_step = true;
  delta_time = fixed_delta_time;
  fixed_time += fixed_delta_time;
}

void Time::EndStep() {
  in_physics_step = false;
  delta_time = frame_delta;
}

float DeltaTime() { return Runtime::Current().time.delta_time; }
float FixedDeltaTime() { return Runtime::Current().time.fixed_delta_time; }
double TimeSinceStart() { return Runtime::Current().time.time; }

}  // namespace tw::engine
