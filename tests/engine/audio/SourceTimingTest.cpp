/*
 * Checks the playing clock of AudioSource on the null backend. Time moves by the seconds passed to
 * AudioDevice::Update, so no test has to wait for real.
 */
#include <gtest/gtest.h>

#include "TestClips.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"

using namespace tw::engine;
using namespace tw::engine::testing;

namespace {

class SourceTiming : public ::testing::Test {
 protected:
  // Declared before source, which is built from it and destroyed ahead of it.
  AudioDevice device{std::make_unique<NullAudioBackend>()};
  AudioSource source{device};
};

}  // namespace

TEST_F(SourceTiming, AClipPlaysForItsLengthThenStops) {
  source.SetClip(SilentClip(1.0f));
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  device.Update(0.4f);
  device.Update(0.4f);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 0.8f, 1e-5f);
  // 0.8 s and 0.25 s make 1.05 s, past the end of the clip, and the clock goes back to 0.
  device.Update(0.25f);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.Time(), 0.0f);
}

TEST_F(SourceTiming, ALoopingClipKeepsPlayingAndWrapsItsTime) {
  source.SetClip(SilentClip(1.0f));
  source.SetLoop(true);
  source.Play();
  // 2.5 s in all: two full passes and half of the third.
  for (int i = 0; i < 25; ++i) device.Update(0.1f);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 0.5f, 1e-4f);
  // Turning the loop off lets it end at the end of the current pass.
  source.SetLoop(false);
  // From 0.5 s this reaches 1.1 s, so the pass ends without another wrap.
  device.Update(0.6f);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(SourceTiming, StopPlayAgainAndClipChanges) {
  source.SetClip(SilentClip(1.0f));
  source.Play();
  device.Update(0.5f);
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  device.Update(0.1f);
  EXPECT_FALSE(source.IsPlaying()) << "a stopped source stays stopped";

  source.Play();
  device.Update(0.7f);
  // Without the restart the clock would reach 1.4 s and the one-second clip would have ended.
  source.Play();  // playing again restarts from the beginning
  device.Update(0.7f);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 0.7f, 1e-5f);

  source.SetClip(SilentClip(2.0f));
  EXPECT_FALSE(source.IsPlaying()) << "a new clip stops the old one";

  source.SetClip(nullptr);
  source.Play();
  EXPECT_FALSE(source.IsPlaying()) << "nothing to play";
}

TEST_F(SourceTiming, TimeDoesNotMoveWithoutFrameTime) {
  source.SetClip(SilentClip(0.5f));
  source.Play();
  device.Update(0.0f);
  // A negative step must not rewind the clock or end the clip.
  device.Update(-1.0f);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(source.Time(), 0.0f);
}
