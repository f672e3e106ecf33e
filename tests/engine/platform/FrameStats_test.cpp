/*
 * Checks the frame time figures for a whole run and for its last second. Add takes seconds while
 * the results are in milliseconds, and the run's figures keep every frame although the recent ones
 * let old frames go.
 */
#include "engine/platform/FrameStats.h"

#include <gtest/gtest.h>

namespace tw::engine {
namespace {

TEST(FrameStats, TheRunGivesItsMeanItsPercentileAndItsSlowestFrame) {
  FrameStats stats;
  EXPECT_EQ(stats.PercentileMs(0.99), 0.0) << "nothing measured yet";
  // The mean is (99 * 10 + 50) / 100 = 10.4 ms. In sorted order the 99th frame is still a 10 ms
  // one.
  for (int i = 0; i < 99; ++i) stats.Add(0.010);
  stats.Add(0.050);
  EXPECT_EQ(stats.Frames(), 100);
  EXPECT_NEAR(stats.MeanMs(), 10.4, 1e-9);
  EXPECT_NEAR(stats.PercentileMs(0.99), 10.0, 1e-9) << "the one slow frame is the hundredth percentile";
  EXPECT_NEAR(stats.PercentileMs(1.0), 50.0, 1e-9);
  EXPECT_NEAR(stats.SlowestMs(), 50.0, 1e-9);
  EXPECT_EQ(stats.Summary(), "100 frames, mean 10.40 ms, 99th percentile 10.0 ms (slowest 50.0 ms)");
}

TEST(FrameStats, LongFramesAreBucketedCoarselyButNeverLost) {
  FrameStats stats;
  for (int i = 0; i < 10; ++i) stats.Add(0.2505 + i * 0.001);  // 250.5 to 259.5 ms: one 10 ms bucket
  stats.Add(5.0);                                             // past every bucket
  EXPECT_NEAR(stats.PercentileMs(0.5), 255.0, 1e-6) << "the mean of the frames in the bucket";
  EXPECT_NEAR(stats.PercentileMs(1.0), 5000.0, 1e-6);
}

TEST(FrameStats, TheLastSecondCountsOnlyTheFramesOfTheLastSecond) {
  FrameStats stats;
  stats.Add(0.200);  // a hitch, then more than a second of 50 ms frames: it falls out
  for (int i = 0; i < 25; ++i) stats.Add(0.050);
  // The 25 frames last 1.25 seconds, and the newest 20 of them already fill one second.
  FrameStats::Recent r = stats.LastSecond();
  EXPECT_EQ(r.frames, 20);
  EXPECT_NEAR(r.mean_ms, 50.0, 1e-4);
  EXPECT_NEAR(r.fps, 20.0, 1e-3);
  EXPECT_NEAR(r.slowest_ms, 50.0, 1e-4);

  stats.Add(0.120);
  r = stats.LastSecond();
  EXPECT_NEAR(r.slowest_ms, 120.0, 1e-4);
  // 120 ms plus 18 frames of 50 ms is 1020 ms, while 17 of them would give 970 and fall short.
  EXPECT_EQ(r.frames, 19) << "the newest frames up to the one that completes the second";
  EXPECT_NEAR(stats.SlowestMs(), 200.0, 1e-9) << "the run still remembers the hitch";
}

}  // namespace
}  // namespace tw::engine
