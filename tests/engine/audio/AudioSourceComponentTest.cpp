/*
 * Drives AudioSource through whole runtime frames and checks what it plays, either on the silent
 * device a bare Runtime provides or on a RecordingBackend handed over through AudioService. Sound
 * time moves by the seconds passed to Frame, so the tests need no real waiting.
 */
#include <gtest/gtest.h>

#include "RecordingBackend.h"
#include "TestClips.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"

using namespace tw::engine;
using namespace tw::engine::testing;

TEST(AudioSourceComponent, KeepsTimeInARuntimeWithoutAnyAudioSetUp) {
  Runtime rt;
  auto& source = rt.CreateObject("speaker").AddComponent<AudioSource>();
  ASSERT_NE(source.Device(), nullptr) << "a silent device is provided";
  EXPECT_EQ(source.Device()->BackendName(), "null");
  source.SetClip(SilentClip(1.0f));
  source.Play();
  // At 0.6 s the 1 s clip is still running; the second frame brings the total to 1.2 s, past its
  // end.
  rt.Frame(0.6f);
  EXPECT_TRUE(source.IsPlaying());
  rt.Frame(0.6f);
  EXPECT_FALSE(source.IsPlaying());
}

TEST(AudioSourceComponent, RealTimeDrivesItNotGameTime) {
  Runtime rt;
  // With game time held at zero, the 0.5 s the source reports can only come from the unscaled
  // frame length.
  rt.time.time_scale = 0.0f;
  auto& source = rt.CreateObject("speaker").AddComponent<AudioSource>();
  source.SetClip(SilentClip(1.0f));
  source.Play();
  rt.Frame(0.5f);
  EXPECT_NEAR(source.Time(), 0.5f, 1e-5f);
}

TEST(AudioSourceComponent, PlaysOnStartFollowsItsObjectAndStopsWhenDeactivated) {
  Runtime rt;
  auto owned = std::make_unique<RecordingBackend>();
  // Taken before the move below, which gives the device ownership and leaves `owned` null.
  RecordingBackend& backend = *owned;
  rt.AddService<AudioService>(std::make_unique<AudioDevice>(std::move(owned)));

  Object& cart = rt.CreateObject("cart");
  auto& source = cart.AddComponent<AudioSource>();
  source.play_on_start = true;
  source.spatial = true;
  source.SetClip(SilentClip(5.0f));
  source.SetLoop(true);
  EXPECT_FALSE(source.IsPlaying()) << "not before its first frame";
  rt.Frame(0.1f);
  ASSERT_TRUE(source.IsPlaying());

  cart.transform.SetPosition({4.0f, 0.0f, -2.0f});
  rt.Frame(0.1f);
  const RecordedVoice& voice = backend.voices.begin()->second;
  ASSERT_TRUE(voice.position);
  EXPECT_EQ(*voice.position, glm::vec3(4.0f, 0.0f, -2.0f));

  Object& camera = rt.CreateObject("camera");
  camera.AddComponent<AudioListener>();
  camera.transform.SetPosition({0.0f, 10.0f, 0.0f});
  rt.Frame(0.1f);
  EXPECT_EQ(backend.listener_position, glm::vec3(0.0f, 10.0f, 0.0f));

  // No frame runs before the check, so playback has to stop within SetActive itself.
  cart.SetActive(false);
  EXPECT_FALSE(source.IsPlaying());
}
