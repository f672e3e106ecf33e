/*
 * Checks how sources share a device limited to two voices, by reading what a recording backend was
 * told. The fixture gives the backend to the device and keeps a raw pointer to it, so a test
 * drives AudioSource and AudioDevice and then looks up the record of a source by its clip. The
 * last test needs no fixture and opens devices by explicit choice or through the TW_AUDIO
 * variable.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "RecordingBackend.h"
#include "TestClips.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

using namespace tw::engine;
using namespace tw::engine::testing;

namespace {

class Device : public ::testing::Test {
 protected:
  Device() {
    auto owned = std::make_unique<RecordingBackend>();
    // Taken before the move, which leaves owned null. The pointer must not be used once device is
    // reset.
    backend = owned.get();
    device = std::make_unique<AudioDevice>(std::move(owned), 2);
  }
  RecordedVoice& VoiceOf(const AudioSource& source) {
    // Records are matched by clip pointer, so two sources that share a clip cannot be told apart.
    for (auto& [id, voice] : backend->voices)
      if (voice.clip && voice.clip == source.Clip()) return voice;
    // Stands in when no voice matches. Its gain is 1, so a check for a muted voice fails on it
    // instead of passing by chance.
    static RecordedVoice none;
    return none;
  }

  RecordingBackend* backend = nullptr;
  std::unique_ptr<AudioDevice> device;
};

}  // namespace

TEST_F(Device, VolumesAreClampedAndReachTheBackend) {
  AudioSource source(*device);
  source.SetClip(SilentClip(1.0f));
  source.Play();
  struct Case {
    float asked, kept;
  };
  // NaN fails every ordered comparison and can slip through a plain clamp, so it has a case of its
  // own and must come out as 0.
  for (const Case& c : {Case{0.4f, 0.4f}, Case{1.7f, 1.0f}, Case{-0.2f, 0.0f}, Case{NAN, 0.0f}}) {
    source.SetVolume(c.asked);
    EXPECT_FLOAT_EQ(source.Volume(), c.kept) << c.asked;
    EXPECT_FLOAT_EQ(VoiceOf(source).gain, c.kept) << c.asked;
    device->SetListenerVolume(c.asked);
    EXPECT_FLOAT_EQ(device->ListenerVolume(), c.kept) << c.asked;
    EXPECT_FLOAT_EQ(backend->listener_gain, c.kept) << c.asked;
  }
}

// With two voices and three sounds, the least important one is silenced, newest first among
// equals, and comes back when a voice frees up. Its clock runs on regardless.
TEST_F(Device, PriorityDecidesWhoIsHeardWhenVoicesRunOut) {
  AudioSource music(*device), step(*device), hit(*device);
  music.SetClip(SilentClip(10.0f, "music"));
  step.SetClip(SilentClip(0.5f, "step"));
  hit.SetClip(SilentClip(2.0f, "hit"));
  // The lower number matters more: 0 beats 128, which beats 200.
  music.SetPriority(0);
  step.SetPriority(200);
  hit.SetPriority(128);
  for (AudioSource* s : {&music, &step, &hit}) s->SetVolume(0.5f);

  music.Play();
  step.Play();
  hit.Play();
  EXPECT_TRUE(music.IsAudible());
  EXPECT_TRUE(hit.IsAudible());
  EXPECT_FALSE(step.IsAudible());
  EXPECT_TRUE(step.IsPlaying()) << "outranked, not stopped";
  // A gain of 0 must come from a real record, so the outranked sound still has a backend voice,
  // only muted.
  EXPECT_FLOAT_EQ(VoiceOf(step).gain, 0.0f);
  EXPECT_FLOAT_EQ(VoiceOf(hit).gain, 0.5f);

  device->Update(0.3f);
  EXPECT_NEAR(step.Time(), 0.3f, 1e-5f);
  hit.Stop();
  EXPECT_TRUE(step.IsAudible());
  EXPECT_FLOAT_EQ(VoiceOf(step).gain, 0.5f);

  // Equal priority: the newer sound wins the voice.
  step.SetPriority(0);
  hit.SetPriority(0);
  hit.Play();
  EXPECT_TRUE(hit.IsAudible());
  // hit holds one of the two voices, so at most one of the others can be heard.
  EXPECT_FALSE(step.IsAudible() && music.IsAudible());

  // 0.3 s have passed already, and 0.25 s more makes 0.55 s, beyond the clip's 0.5 s.
  device->Update(0.25f);  // step reaches its end while silenced
  EXPECT_FALSE(step.IsPlaying());
  EXPECT_TRUE(music.IsAudible());
}

TEST_F(Device, LoopAndPositionAreMirrored) {
  AudioSource source(*device);
  source.SetClip(SilentClip(1.0f));
  source.SetLoop(true);
  source.SetPosition({1.0f, 2.0f, 3.0f});
  source.Play();
  // Looked up before Stop, which clears the clip that VoiceOf matches on.
  RecordedVoice& voice = VoiceOf(source);
  EXPECT_TRUE(voice.playing);
  EXPECT_TRUE(voice.loop);
  ASSERT_TRUE(voice.position);
  EXPECT_EQ(*voice.position, glm::vec3(1.0f, 2.0f, 3.0f));
  source.ClearPosition();
  EXPECT_FALSE(voice.position);
  source.Stop();
  EXPECT_FALSE(voice.playing);
}

TEST_F(Device, SourcesOutlivingTheDeviceAreLeftHarmless) {
  AudioSource source(*device);
  source.SetClip(SilentClip(1.0f));
  source.Play();
  // From here on the backend pointer dangles, so the checks ask the source alone.
  device.reset();
  EXPECT_EQ(source.Device(), nullptr);
  source.Stop();
  source.Play();
  source.SetVolume(0.3f);
  EXPECT_TRUE(source.IsPlaying());
}

TEST(DeviceOpen, TheSilentBackendCanBeForced) {
  EXPECT_EQ(AudioDevice::Open({.backend = AudioBackendChoice::Null})->BackendName(), "null");

  const char* saved = std::getenv("TW_AUDIO");
  // Copied, because setenv may invalidate the string that getenv returned.
  const std::string restore = saved ? saved : "";
  setenv("TW_AUDIO", "null", 1);
  EXPECT_EQ(AudioDevice::Open()->BackendName(), "null");
  {
    LogCapture log;
    setenv("TW_AUDIO", "loud", 1);
    auto device = AudioDevice::Open({.backend = AudioBackendChoice::Null});
    EXPECT_EQ(log.Count("TW_AUDIO"), 0u) << "an explicit choice does not read the variable";
  }
  // An unset variable is removed again rather than left empty, so later tests in this process see
  // the environment as it was.
  if (saved) setenv("TW_AUDIO", restore.c_str(), 1); else unsetenv("TW_AUDIO");
}
