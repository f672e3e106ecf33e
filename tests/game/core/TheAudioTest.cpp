/*
 * Drives the audio manager on a bare runtime with silent clips and reads the outcome from its
 * audio sources and the device's listener volume. Effects and music play on named channels, each
 * an audio source that is made on first use and then reused. The settings come from the global
 * player data, which the fixture clears before and after each test. The master setting goes to the
 * listener, while the effects and music settings scale the volume asked for a channel.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioService.h"
#include "engine/core/Runtime.h"
#include "game/core/PlayerData.h"
#include "game/core/TheAudio.h"
#include "tests/engine/audio/TestClips.h"

using namespace tw;
using engine::AudioSource;
using engine::testing::SilentClip;

namespace {

class TheAudioTest : public ::testing::Test {
 protected:
  // Player data is global, so it is dropped first to start without a save. The frame of zero
  // length runs the new manager once without moving time on.
  void SetUp() override {
    PlayerData::player_data.reset();
    audio = &rt.CreateObject("Audio").AddComponent<TheAudio>();
    rt.Frame(0.0f);
  }
  void TearDown() override { PlayerData::player_data.reset(); }

  // Each setting defaults to full, so a test names just the ones it changes.
  struct Volumes {
    float master_volume = 1.0f;
    float sfx_volume = 1.0f;
    float music_volume = 1.0f;
  };
  // The settings of a loaded save; none: no save data loaded.
  void SetVolumes(const std::optional<Volumes>& volumes) {
    if (!volumes) {
      PlayerData::player_data.reset();
      return;
    }
    PlayerData::player_data = std::make_unique<PlayerData>();
    PlayerData::player_data->master_volume = volumes->master_volume;
    PlayerData::player_data->sfx_volume = volumes->sfx_volume;
    PlayerData::player_data->music_volume = volumes->music_volume;
  }

  float Listener() { return engine::AudioService::Of(rt).Device().ListenerVolume(); }

  engine::Runtime rt;
  TheAudio* audio = nullptr;
  TheAudio::Clip chop = SilentClip(1.0f, "chop");
  TheAudio::Clip saw = SilentClip(1.0f, "saw");
  TheAudio::Clip tune = SilentClip(3.0f, "tune");
};

}  // namespace

TEST_F(TheAudioTest, IsTheSceneManagerAndSetsTheListenerFromTheSave) {
  EXPECT_EQ(TheAudio::Get(), audio);
  EXPECT_EQ(Listener(), 1.0f) << "no save data: full volume";

  SetVolumes(Volumes{.master_volume = 0.3f});
  auto& second = rt.CreateObject("Audio").AddComponent<TheAudio>();
  rt.Frame(0.0f);
  EXPECT_EQ(TheAudio::Get(), &second) << "the manager created last is the current one";
  EXPECT_FLOAT_EQ(Listener(), 0.3f);

  // The first manager still exists, yet it does not become current again once the second is gone.
  rt.Destroy(second.object());
  rt.Frame(0.0f);
  EXPECT_EQ(TheAudio::Get(), nullptr);
}

TEST_F(TheAudioTest, ChannelsAreChildObjectsCreatedOnFirstUse) {
  EXPECT_FALSE(audio->DoesChannelExist("craft"));
  audio->PlaySFX("craft", chop);
  ASSERT_TRUE(audio->DoesChannelExist("craft"));
  EXPECT_FALSE(audio->DoesMusicChannelExist("craft")) << "effects and music are kept apart";

  AudioSource* channel = audio->GetChannel("craft");
  EXPECT_EQ(channel->object().name, "AudioChannel-craft");
  EXPECT_EQ(channel->object().parent(), &audio->object());
  EXPECT_EQ(channel->Priority(), 128);
  EXPECT_FALSE(channel->Loop());

  audio->PlayMusic("music", tune);
  EXPECT_EQ(audio->GetMusicChannel("music")->object().name, "AudioChannel-music");

  AudioSource* made = audio->CreateChannel("UI", 40);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Priority(), 40);
  EXPECT_FALSE(made->IsPlaying()) << "a new channel does not play on creation";
  EXPECT_FALSE(audio->DoesChannelExist("UI")) << "the caller stores what it creates";

  // An empty name or a null clip makes no channel, so the children stay at three: craft, music and
  // UI, which counts although it was never stored.
  EXPECT_EQ(audio->CreateChannel(""), nullptr);
  audio->PlaySFX("", chop);
  audio->PlaySFX("item", nullptr);
  audio->PlayMusic("", tune);
  audio->PlayMusic("ambience", nullptr);
  EXPECT_FALSE(audio->DoesChannelExist("item"));
  EXPECT_FALSE(audio->DoesMusicChannelExist("ambience"));
  EXPECT_EQ(audio->object().transform.ChildCount(), 3u);
}

TEST_F(TheAudioTest, ABusyChannelDropsASoundWithoutPriority) {
  audio->PlaySFX("craft", chop, 0.8f, false);
  rt.Frame(0.3f);
  // The dropped sound leaves the source at 0.8 but records 0.5 as the asked volume, so the two
  // differ until another sound plays on the channel.
  audio->PlaySFX("craft", saw, 0.5f, false);
  AudioSource* channel = audio->GetChannel("craft");
  EXPECT_EQ(channel->Clip(), chop) << "the second sound is dropped";
  EXPECT_NEAR(channel->Time(), 0.3f, 1e-5f) << "and the first is not restarted";
  EXPECT_FLOAT_EQ(channel->Volume(), 0.8f);
  EXPECT_FLOAT_EQ(audio->channels_volume["craft"], 0.5f) << "the asked volume is kept all the same";

  audio->PlaySFX("craft", saw, 0.8f, true);
  EXPECT_EQ(channel->Clip(), saw) << "with priority it replaces what plays";
  EXPECT_EQ(channel->Time(), 0.0f);

  rt.Frame(1.1f);
  EXPECT_FALSE(channel->IsPlaying());
  audio->PlaySFX("craft", chop, 0.8f, false);
  EXPECT_EQ(channel->Clip(), chop) << "a free channel takes a sound without priority";
  EXPECT_TRUE(channel->IsPlaying());

  // Other channels are not affected by a busy one.
  audio->PlaySFX("item", saw, 0.8f, false);
  EXPECT_TRUE(audio->GetChannel("item")->IsPlaying());
}

TEST_F(TheAudioTest, TheSameMusicIsNotRestarted) {
  audio->PlayMusic("music", tune);
  rt.Frame(1.0f);
  // The 0.1 is ignored because this tune already plays; the source keeps the default 0.4 from the
  // first call.
  audio->PlayMusic("music", tune, 0.1f);
  AudioSource* channel = audio->GetMusicChannel("music");
  EXPECT_NEAR(channel->Time(), 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(channel->Volume(), 0.4f) << "nothing more happens, not even the volume";

  // The tune stands at 1.0, so 2.5 more seconds go past its length of 3 and it has to wrap round
  // to be still playing.
  rt.Frame(2.5f);
  EXPECT_TRUE(audio->IsMusicPlaying("music")) << "music loops by default";

  audio->PlayMusic("music", chop, 0.4f, false);
  EXPECT_EQ(channel->Clip(), chop) << "another tune does start";
  EXPECT_EQ(channel->Time(), 0.0f);
  rt.Frame(1.1f);
  EXPECT_FALSE(audio->IsMusicPlaying("music")) << "a tune that does not loop ends";

  audio->PlayMusic("music", tune);
  audio->StopMusic("music");
  EXPECT_FALSE(audio->IsMusicPlaying("music"));
  audio->PlayMusic("music", tune);
  EXPECT_TRUE(audio->IsMusicPlaying("music")) << "a stopped tune plays again when asked";

  audio->StopMusic("");
  audio->StopMusic("nothing");
  EXPECT_FALSE(audio->IsMusicPlaying("nothing"));
}

TEST_F(TheAudioTest, VolumeIsTheAskedVolumeTimesTheSetting) {
  struct Case {
    const char* what;
    std::optional<Volumes> settings;
    bool music;
    float asked, heard;
  };
  // For example, 0.8 asked at an effects setting of 0.5 gives 0.4. The setting of the other kind
  // must have no influence.
  const Case cases[] = {
      {"effect, half effects volume", Volumes{.sfx_volume = 0.5f}, false, 0.8f, 0.4f},
      {"effect, no save data", std::nullopt, false, 0.8f, 0.8f},
      {"effect ignores the music setting", Volumes{.music_volume = 0.1f}, false, 0.6f, 0.6f},
      {"music, half music volume", Volumes{.music_volume = 0.5f}, true, 0.4f, 0.2f},
      {"music ignores the effects setting", Volumes{.sfx_volume = 0.0f}, true, 0.4f, 0.4f},
  };
  for (const Case& c : cases) {
    SetVolumes(c.settings);
    // A channel for each row keeps a clip still playing from an earlier row out of the way; on a
    // shared music channel the same tune would be ignored.
    const std::string channel = std::string("ch-") + c.what;
    if (c.music) {
      audio->PlayMusic(channel, tune, c.asked);
      EXPECT_FLOAT_EQ(audio->GetMusicChannel(channel)->Volume(), c.heard) << c.what;
    } else {
      audio->PlaySFX(channel, chop, c.asked);
      EXPECT_FLOAT_EQ(audio->GetChannel(channel)->Volume(), c.heard) << c.what;
    }
  }
}

TEST_F(TheAudioTest, RefreshVolumeSilencesWithMasterZeroAndKeepsTheChannelRatios) {
  SetVolumes(Volumes{.master_volume = 1.0f, .sfx_volume = 1.0f, .music_volume = 1.0f});
  audio->PlaySFX("craft", chop, 0.8f);
  audio->PlaySFX("item", saw, 0.4f);
  audio->PlayMusic("music", tune, 0.4f);
  // Channels nobody asked a volume for take the defaults.
  audio->channels_sfx["UI"] = audio->CreateChannel("UI");
  // Stored by hand, since CreateChannel does not do it. RefreshVolume finds no asked volume here
  // and falls back to 0.4 for music, as it does to 0.8 for effects.
  audio->channels_music["ambience"] = audio->CreateChannel("ambience");

  SetVolumes(Volumes{.master_volume = 0.0f, .sfx_volume = 0.5f, .music_volume = 0.25f});
  // Asked volumes are scaled by the new settings: 0.8 * 0.5 = 0.4 and 0.4 * 0.5 = 0.2 keep the two
  // effects at 2 to 1. The master setting of 0 is not multiplied into the sources.
  audio->RefreshVolume();
  EXPECT_EQ(Listener(), 0.0f) << "nothing is heard";
  EXPECT_FLOAT_EQ(audio->GetChannel("craft")->Volume(), 0.4f);
  EXPECT_FLOAT_EQ(audio->GetChannel("item")->Volume(), 0.2f);
  EXPECT_FLOAT_EQ(audio->GetChannel("UI")->Volume(), 0.8f * 0.5f);
  EXPECT_FLOAT_EQ(audio->GetMusicChannel("music")->Volume(), 0.1f);
  EXPECT_FLOAT_EQ(audio->GetMusicChannel("ambience")->Volume(), 0.4f * 0.25f);

  SetVolumes(std::nullopt);
  audio->RefreshVolume();
  EXPECT_EQ(Listener(), 1.0f) << "without save data everything is at full setting";
  // Back at 0.8 rather than staying at 0.4, which shows that a refresh starts from the asked
  // volume and not from the source's current one.
  EXPECT_FLOAT_EQ(audio->GetChannel("craft")->Volume(), 0.8f);
}

TEST_F(TheAudioTest, AChannelWhoseObjectWasDestroyedIsMadeAgain) {
  audio->PlaySFX("shop", chop);
  rt.Destroy(audio->GetChannel("shop")->object());
  // After this frame the channel counts as missing, though the test never took it out of the
  // manager, and the next sound makes a new source.
  rt.Frame(0.0f);
  EXPECT_FALSE(audio->DoesChannelExist("shop"));
  audio->PlaySFX("shop", chop);
  ASSERT_TRUE(audio->DoesChannelExist("shop"));
  EXPECT_TRUE(audio->GetChannel("shop")->IsPlaying());
}
