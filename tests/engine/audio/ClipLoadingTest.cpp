#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include <unistd.h>

#include "TestClips.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/core/Log.h"

using namespace tw::engine;
using namespace tw::engine::testing;
namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> OggFilesIn(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().extension() == ".ogg") out.push_back(entry.path());
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

// Every committed sound and tune decodes, and its length says it is what it claims to be: a
// short one-shot effect, or a music piece long enough to loop under play.
TEST(ClipLoading, CommittedSoundsAndMusicDecodeWithSaneLengths) {
  struct Folder {
    const char* path;
    float min_seconds, max_seconds;
    std::size_t min_files;
  };
  for (const Folder& folder : {Folder{TW_DATA_DIR "/media/sounds", 0.03f, 3.0f, 12},
                               Folder{TW_DATA_DIR "/media/music", 20.0f, 40.0f, 2}}) {
    const auto files = OggFilesIn(folder.path);
    EXPECT_GE(files.size(), folder.min_files) << folder.path;
    for (const auto& file : files) {
      auto clip = AudioClipLoader::LoadFile(file);
      ASSERT_TRUE(clip) << file;
      EXPECT_EQ(clip->name, file.stem().string());
      EXPECT_GE(clip->Length(), folder.min_seconds) << file;
      EXPECT_LE(clip->Length(), folder.max_seconds) << file;
      EXPECT_TRUE(clip->channels == 1 || clip->channels == 2) << file;
      EXPECT_EQ(clip->sample_rate, 44100) << file;
      const bool audible = std::any_of(clip->samples.begin(), clip->samples.end(),
                                       [](std::int16_t s) { return s > 2000 || s < -2000; });
      EXPECT_TRUE(audible) << file << " is (nearly) silent";
    }
  }
}

TEST(ClipLoading, WavFormatsDecodeToSixteenBitSamples) {
  // 16-bit stereo: two frames.
  WavSpec stereo;
  stereo.channels = 2;
  stereo.data = {0x00, 0x80, 0xFF, 0x7F, 0x01, 0x00, 0xFF, 0xFF};
  // 8-bit mono is unsigned around 128.
  WavSpec bytes;
  bytes.bits = 8;
  bytes.data = {0, 128, 255};
  // WAVE_FORMAT_EXTENSIBLE wrapping plain PCM, as some editors write even for mono.
  WavSpec extensible = stereo;
  extensible.format = 0xFFFE;
  extensible.fmt_size = 40;

  struct Case {
    const char* what;
    WavSpec spec;
    int channels;
    std::vector<std::int16_t> samples;
  };
  for (const Case& c : {Case{"16-bit stereo", stereo, 2, {-32768, 32767, 1, -1}},
                        Case{"8-bit mono", bytes, 1, {-32768, 0, 32512}},
                        Case{"extensible", extensible, 2, {-32768, 32767, 1, -1}}}) {
    std::string error;
    auto clip = AudioClipLoader::Decode(MakeWav(c.spec), c.what, error);
    ASSERT_TRUE(clip) << c.what << ": " << error;
    EXPECT_EQ(clip->channels, c.channels) << c.what;
    EXPECT_EQ(clip->sample_rate, 8000) << c.what;
    EXPECT_EQ(clip->samples, c.samples) << c.what;
  }

  WavSpec second;
  second.data.assign(16000, 0);  // 8000 frames of 16-bit mono
  std::string error;
  auto clip = AudioClipLoader::Decode(MakeWav(second), "second", error);
  ASSERT_TRUE(clip) << error;
  EXPECT_FLOAT_EQ(clip->Length(), 1.0f);
}

TEST(ClipLoading, MalformedWavIsRefusedWithAReason) {
  const WavSpec good{.data = {1, 0, 2, 0}};
  auto with = [&](auto change) {
    WavSpec s = good;
    change(s);
    return MakeWav(s);
  };
  std::vector<std::uint8_t> truncated_data = MakeWav(good);
  truncated_data.resize(truncated_data.size() - 3);
  std::vector<std::uint8_t> not_wave = MakeWav(good);
  not_wave[8] = 'X';

  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"empty", {}, "neither"},
      {"riff but not wave", not_wave, "RIFF/WAVE"},
      {"header only", {'R', 'I', 'F', 'F', 4, 0, 0, 0}, "RIFF/WAVE"},
      {"data runs past the end", truncated_data, "truncated"},
      {"float samples", with([](WavSpec& s) { s.format = 3; }), "not PCM"},
      {"24-bit", with([](WavSpec& s) { s.bits = 24; }), "bits"},
      {"three channels", with([](WavSpec& s) { s.channels = 3; }), "channels"},
      {"no sample rate", with([](WavSpec& s) { s.sample_rate = 0; }), "sample rate"},
      {"lying block align", with([](WavSpec& s) { s.block_align = 7; }), "block align"},
      {"short fmt", with([](WavSpec& s) { s.fmt_size = 10; }), "too short"},
      {"no fmt", with([](WavSpec& s) { s.with_fmt = false; }), "no fmt"},
      {"no data", with([](WavSpec& s) { s.with_data = false; }), "no data"},
      {"empty data", with([](WavSpec& s) { s.data.clear(); }), "no samples"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(AudioClipLoader::Decode(c.bytes, c.what, error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": '" << error << "'";
  }
}

// Cutting a good file anywhere must give a clean refusal or a shorter clip, never a read past
// the end (the sanitiser build catches those).
TEST(ClipLoading, EveryTruncationOfAFileIsHandled) {
  WavSpec spec;
  spec.channels = 2;
  spec.data.assign(64, 7);
  const auto wav = MakeWav(spec);
  const auto ogg = ReadFile(TW_DATA_DIR "/media/sounds/ui_click.ogg");
  ASSERT_FALSE(ogg.empty());
  for (const auto* file : {&wav, &ogg}) {
    const std::size_t step = file->size() > 512 ? 97 : 1;
    for (std::size_t n = 0; n < file->size(); n += step) {
      std::string error;
      std::vector<std::uint8_t> prefix(file->begin(), file->begin() + static_cast<std::ptrdiff_t>(n));
      auto clip = AudioClipLoader::Decode(prefix, "cut", error);
      if (!clip) {
        EXPECT_FALSE(error.empty()) << "cut at " << n;
      }
    }
  }
}

// Damaged bytes anywhere (sizes, format fields, compressed data) are refused or decoded, never
// read out of bounds. A fixed seed keeps failures reproducible.
TEST(ClipLoading, RandomlyDamagedFilesNeverCrash) {
  WavSpec spec;
  spec.channels = 2;
  spec.data.assign(256, 3);
  const auto wav = MakeWav(spec);
  const auto ogg = ReadFile(TW_DATA_DIR "/media/sounds/ui_click.ogg");
  std::mt19937 rng(1234);
  for (const auto* file : {&wav, &ogg}) {
    for (int round = 0; round < 300; ++round) {
      std::vector<std::uint8_t> damaged = *file;
      const int hits = 1 + static_cast<int>(rng() % 8);
      for (int h = 0; h < hits; ++h) damaged[rng() % damaged.size()] = static_cast<std::uint8_t>(rng());
      std::string error;
      auto clip = AudioClipLoader::Decode(damaged, "damaged", error);
      if (clip) {
        EXPECT_FALSE(clip->samples.empty());
      } else {
        EXPECT_FALSE(error.empty());
      }
    }
  }
}

TEST(ClipLoading, UnreadableFilesAreLoggedOnceAndGiveNoClip) {
  const fs::path dir = fs::temp_directory_path() / ("tw_audio_clip_test_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path garbage = dir / "garbage.ogg";
  {
    std::ofstream out(garbage, std::ios::binary);
    out << "OggS but nothing after it that a decoder could use";
  }
  for (const fs::path& path : {dir / "missing.wav", garbage}) {
    LogCapture log;
    EXPECT_FALSE(AudioClipLoader::LoadFile(path)) << path;
    EXPECT_EQ(log.Count(path.string()), 1u) << path;
  }
  fs::remove_all(dir);
}
