/*
 * Records each frame's duration twice: in a fixed histogram covering the whole run and in a ring
 * of the latest frames. Add feeds both; LastSecond walks the ring backwards, PercentileMs walks
 * the histogram upwards, and Summary formats the run's totals. Nothing here locks, so calls must
 * not overlap across threads.
 */
#include "engine/platform/FrameStats.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Runtime.h"

namespace tw::engine {

FrameStats* FrameStats::Find() {
  Runtime* rt = Runtime::CurrentOrNull();
  return rt ? rt->GetService<FrameStats>() : nullptr;
}

int FrameStats::BucketOf(double ms) {
  // Written as a negation so that NaN also lands in bucket 0 and never reaches the integer casts.
  if (!(ms > 0.0)) return 0;
  // 16.72 ms goes to bucket 167 and 250 ms to 1000 + 15 = 1015; the min stops rounding from
  // spilling into the next range.
  if (ms < 100.0) return std::min(kFineBuckets - 1, static_cast<int>(ms * 10.0));
  if (ms < 2000.0) return kFineBuckets + std::min(kCoarseBuckets - 1, static_cast<int>((ms - 100.0) / 10.0));
  return kBuckets - 1;
}

void FrameStats::Add(double seconds) {
  const double ms = std::max(0.0, seconds * 1000.0);
  ++frames_;
  total_ms_ += ms;
  slowest_ms_ = std::max(slowest_ms_, ms);
  const int bucket = BucketOf(ms);
  ++counts_[static_cast<size_t>(bucket)];
  sums_[static_cast<size_t>(bucket)] += ms;
  recent_[static_cast<size_t>(recent_next_)] = static_cast<float>(ms);
  recent_next_ = (recent_next_ + 1) % kRecentCapacity;
  recent_count_ = std::min(recent_count_ + 1, kRecentCapacity);
}

void FrameStats::Clear() { *this = FrameStats(); }

FrameStats::Recent FrameStats::LastSecond() const {
  Recent r;
  double span_ms = 0.0;
  // Newest first, until the frames cover a second.
  for (int i = 0; i < recent_count_ && span_ms < kRecentSeconds * 1000.0; ++i) {
    // Adding the capacity keeps the left side non-negative: with recent_next_ at 0 the newest
    // frame is at 2047.
    const int at = (recent_next_ - 1 - i + kRecentCapacity) % kRecentCapacity;
    const double ms = recent_[static_cast<size_t>(at)];
    span_ms += ms;
    ++r.frames;
    r.slowest_ms = std::max(r.slowest_ms, ms);
  }
  if (r.frames > 0) {
    r.mean_ms = span_ms / r.frames;
    r.fps = span_ms > 0.0 ? r.frames * 1000.0 / span_ms : 0.0;
  }
  return r;
}

double FrameStats::PercentileMs(double p) const {
  if (frames_ <= 0) return 0.0;
  // With 460 frames and p = 0.99, 455.4 rounds up to rank 456.
  const auto rank = static_cast<int64_t>(std::ceil(std::clamp(p, 0.0, 1.0) * static_cast<double>(frames_)));
  int64_t seen = 0;
  for (int b = 0; b < kBuckets; ++b) {
    const int64_t n = counts_[static_cast<size_t>(b)];
    seen += n;
    // A p of 0 gives rank 0, raised to 1 so the fastest occupied bucket answers.
    if (n > 0 && seen >= std::max<int64_t>(rank, 1)) return sums_[static_cast<size_t>(b)] / static_cast<double>(n);
  }
  return slowest_ms_;
}

std::string FrameStats::Summary() const {
  return fmt::format("{} frames, mean {:.2f} ms, 99th percentile {:.1f} ms (slowest {:.1f} ms)", frames_, MeanMs(),
                     PercentileMs(0.99), slowest_ms_);
}

}  // namespace tw::engine
