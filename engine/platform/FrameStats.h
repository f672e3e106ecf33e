#pragma once
// The real time each frame of a run takes, as the app measures it around the frame (events,
// the runtime's frame, the swap): the last second of frames for an on-screen readout, and the
// whole run for the summary the app logs when it ends. Constant memory: the run keeps a
// histogram, the last second a ring of the latest frames.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Service.h"

namespace tw::engine {

class FrameStats : public Service {
 public:
  static constexpr double kRecentSeconds = 1.0;
  static constexpr int kRecentCapacity = 2048;  // frames; past this rate the window is shorter

  struct Recent {
    int frames = 0;           // in the last second
    double mean_ms = 0.0;     // their mean
    double slowest_ms = 0.0;  // the slowest of them
    double fps = 0.0;         // frames per second over that stretch
  };

  // The current runtime's, or null when no app measures it.
  static FrameStats* Find();

  // One frame took this many seconds.
  void Add(double seconds);
  void Clear();

  Recent LastSecond() const;
  int64_t Frames() const { return frames_; }
  double MeanMs() const { return frames_ > 0 ? total_ms_ / static_cast<double>(frames_) : 0.0; }
  double SlowestMs() const { return slowest_ms_; }
  // The frame time that p of the frames do not exceed (nearest rank), to a tenth of a
  // millisecond below 100 ms and to 10 ms up to 2 s; 0 without frames.
  double PercentileMs(double p) const;
  // "460 frames, mean 16.72 ms, 99th percentile 33.4 ms (slowest 41.0 ms)"
  std::string Summary() const;

 private:
  static constexpr int kFineBuckets = 1000;   // 0.1 ms each, up to 100 ms
  static constexpr int kCoarseBuckets = 190;  // 10 ms each, up to 2 s
  static constexpr int kBuckets = kFineBuckets + kCoarseBuckets + 1;  // and one for longer
  static int BucketOf(double ms);

  int64_t frames_ = 0;
  double total_ms_ = 0.0;
  double slowest_ms_ = 0.0;
  std::array<int64_t, kBuckets> counts_{};
  std::array<double, kBuckets> sums_{};  // so a bucket answers with the mean of its frames
  std::array<float, kRecentCapacity> recent_{};  // milliseconds, a ring
  int recent_next_ = 0;
  int recent_count_ = 0;
};

}  // namespace tw::engine
