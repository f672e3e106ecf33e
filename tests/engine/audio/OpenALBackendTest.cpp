#include <gtest/gtest.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <thread>

#include <unistd.h>

#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavDecoder.h"
#include "BuildPaths.h"

using namespace tw::engine;
namespace fs = std::filesystem;

namespace {

std::int16_t Peak(const AudioClip& clip) {
  int peak = 0;
  for (std::int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return static_cast<std::int16_t>(peak);
}

}  // namespace

// OpenAL Soft can mix into a WAV file instead of a sound card, which lets a machine without
// one check that our sources really reach the output: louder when asked, silent when muted.
class OpenALMix : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tw_openal_test_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    out_ = dir_ / "mix.wav";
    std::ofstream conf(dir_ / "alsoft.conf");
    conf << "[general]\ndrivers=wave\nsample-type=int16\ndither=false\n[wave]\nfile=" << out_.string() << "\n";
    conf.close();
    setenv("ALSOFT_CONF", (dir_ / "alsoft.conf").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("ALSOFT_CONF");
    fs::remove_all(dir_);
  }

  // The output of `frames` frames of 50 ms with the clip playing; null without a wave writer.
  std::optional<AudioClip> Render(const std::shared_ptr<const AudioClip>& clip, float listener_volume, int frames) {
    fs::remove(out_);
    {
      auto device = AudioDevice::Open({.backend = AudioBackendChoice::OpenAL});
      if (device->BackendName() != "openal") return std::nullopt;
      device->SetListenerVolume(listener_volume);
      AudioSource source(*device);
      source.SetClip(clip);
      source.SetLoop(true);
      source.Play();
      // The wave writer mixes in real time; give it a few periods.
      for (int i = 0; i < frames; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        device->Update(0.05f);
      }
    }
    std::ifstream in(out_, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    AudioClip mixed;
    std::string error;
    if (!WavDecoder::Decode(bytes, mixed, error)) return AudioClip{};
    return mixed;
  }

  fs::path dir_, out_;
};

TEST_F(OpenALMix, MixesOurSoundsIntoTheOutput) {
  const auto clip = AudioClipLoader::LoadFile(TW_DATA_DIR "/media/sounds/hit.ogg");
  const auto loud = Render(clip, 1.0f, 8);
  if (!loud) GTEST_SKIP() << "this OpenAL build has no wave writer";
  EXPECT_GT(Peak(*loud), 3000) << "the clip was not heard";
  EXPECT_LT(Peak(*Render(clip, 0.0f, 8)), 16) << "a muted listener hears nothing";
}

// Music is decoded while it plays, into buffers queued on its voice; a looping piece starts its
// file again at the end. The short sound here is streamed as a tune would be, so that the loop
// comes round within the test.
TEST_F(OpenALMix, StreamsLongPiecesAndLoopsThem) {
  const auto tune = AudioClipLoader::LoadFile(TW_DATA_DIR "/media/music/music_morning.ogg");
  ASSERT_TRUE(tune && tune->IsStreamed());
  const auto heard = Render(tune, 1.0f, 8);
  if (!heard) GTEST_SKIP() << "this OpenAL build has no wave writer";
  EXPECT_GT(Peak(*heard), 1000) << "the streamed tune was not heard";

  auto looped = std::make_shared<AudioClip>(*AudioClipLoader::LoadFile(TW_DATA_DIR "/media/sounds/hit.ogg"));
  looped->encoded_frames = looped->FrameCount();
  std::ifstream in(TW_DATA_DIR "/media/sounds/hit.ogg", std::ios::binary);
  looped->encoded = std::make_shared<const std::vector<std::uint8_t>>(std::istreambuf_iterator<char>(in),
                                                                      std::istreambuf_iterator<char>());
  looped->samples.clear();
  const float length = looped->Length();
  const auto mix = Render(looped, 1.0f, 20);
  ASSERT_TRUE(mix);
  // The second time round, well past the first play's end.
  const std::size_t from = static_cast<std::size_t>(1.2 * length * mix->sample_rate) * mix->channels;
  ASSERT_GT(mix->samples.size(), from);
  AudioClip tail = *mix;
  tail.samples.erase(tail.samples.begin(), tail.samples.begin() + static_cast<std::ptrdiff_t>(from));
  EXPECT_GT(Peak(tail), 1000) << "the loop did not start the stream again";
}

// Where no sound card answers, only the game's own line says that it plays silently: neither
// libasound nor OpenAL Soft prints its own on stderr. A device that ALSA does not know fails so
// on any machine. It runs in a process of its own, since OpenAL Soft reads its settings once.
namespace {

// Opens OpenAL on that device with stderr caught, prints what was caught and exits: 1 when a
// library spoke, 2 when the game did not say it plays silently.
[[noreturn]] void OpenWithoutACardAndExit() {
  const std::string tag = std::to_string(::getpid());
  const fs::path conf = fs::temp_directory_path() / ("tw_openal_no_card_" + tag + ".conf");
  const fs::path printed = fs::temp_directory_path() / ("tw_openal_no_card_" + tag + ".txt");
  std::ofstream(conf) << "[general]\ndrivers=alsa\n[alsa]\ndevice=tw_no_such_card\n";
  setenv("ALSOFT_CONF", conf.c_str(), 1);
  unsetenv("ALSOFT_LOGLEVEL");
  spdlog::set_default_logger(spdlog::stderr_logger_st("no_card"));
  std::fflush(stderr);
  const int saved = ::dup(2);
  std::FILE* capture = std::fopen(printed.c_str(), "w");
  ::dup2(::fileno(capture), 2);
  AudioDevice::Open({.backend = AudioBackendChoice::OpenAL});
  spdlog::default_logger()->flush();
  std::fflush(stderr);
  ::dup2(saved, 2);
  std::fclose(capture);
  std::ifstream in(printed);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  fs::remove(conf);
  fs::remove(printed);
  std::fputs(text.c_str(), stderr);
  std::fflush(stderr);
  if (text.find("ALSA lib") != std::string::npos || text.find("AL lib") != std::string::npos) std::_Exit(1);
  std::_Exit(text.find("the game plays silently") == std::string::npos ? 2 : 0);
}

}  // namespace

TEST(OpenALWithoutACard, OnlyTheGameSaysItPlaysSilently) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(OpenWithoutACardAndExit(), ::testing::ExitedWithCode(0), "");
}
