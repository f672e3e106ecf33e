#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <utility>

#include <unistd.h>

#include "TestClips.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/OggStream.h"
#include "engine/core/Log.h"
#include "BuildPaths.h"

using namespace tw::engine;
using namespace tw::engine::testing;
namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t GetU32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

void SetU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The three header packets of an Ogg Vorbis file, and its audio pages after them as they are.
struct OggHeaders {
  std::vector<std::vector<std::uint8_t>> packets;
  std::vector<std::uint8_t> audio;
};

OggHeaders SplitHeaders(const std::vector<std::uint8_t>& file) {
  OggHeaders out;
  std::vector<std::uint8_t> packet;
  std::size_t at = 0;
  while (out.packets.size() < 3) {
    const std::size_t count = file.at(at + 26);
    std::size_t body = at + 27 + count;
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint8_t lace = file.at(at + 27 + i);
      packet.insert(packet.end(), file.begin() + static_cast<std::ptrdiff_t>(body),
                    file.begin() + static_cast<std::ptrdiff_t>(body + lace));
      body += lace;
      if (lace < 255) out.packets.push_back(std::exchange(packet, {}));
    }
    at = body;
  }
  out.audio.assign(file.begin() + static_cast<std::ptrdiff_t>(at), file.end());
  return out;
}

// Lays the headers out again: the identification header alone on the first page, the other two
// laced over pages of at most `per_page` segments. The decoder checks no page checksums.
std::vector<std::uint8_t> JoinHeaders(const OggHeaders& h, std::size_t per_page) {
  std::vector<std::uint8_t> file;
  std::uint32_t sequence = 0;
  auto page = [&](std::uint8_t flags, const std::vector<std::uint8_t>& laces, const std::vector<std::uint8_t>& body) {
    file.insert(file.end(), {'O', 'g', 'g', 'S', 0, flags});
    file.insert(file.end(), 8, 0);  // granule position
    PutU32(file, 0x1234);           // stream serial number
    PutU32(file, sequence++);
    PutU32(file, 0);  // checksum
    file.push_back(static_cast<std::uint8_t>(laces.size()));
    file.insert(file.end(), laces.begin(), laces.end());
    file.insert(file.end(), body.begin(), body.end());
  };
  page(2, {static_cast<std::uint8_t>(h.packets[0].size())}, h.packets[0]);
  struct Lace {
    std::uint8_t size;
    bool starts_packet;
  };
  std::vector<Lace> laces;
  std::vector<std::uint8_t> bytes;
  for (std::size_t p = 1; p < h.packets.size(); ++p) {
    const std::size_t n = h.packets[p].size();
    for (std::size_t i = 0; i <= n / 255; ++i)
      laces.push_back({static_cast<std::uint8_t>(i < n / 255 ? 255 : n % 255), i == 0});
    bytes.insert(bytes.end(), h.packets[p].begin(), h.packets[p].end());
  }
  std::size_t offset = 0;
  for (std::size_t first = 0; first < laces.size(); first += per_page) {
    std::vector<std::uint8_t> sizes;
    for (std::size_t i = first; i < std::min(laces.size(), first + per_page); ++i) sizes.push_back(laces[i].size);
    std::size_t length = 0;
    for (std::uint8_t s : sizes) length += s;
    page(laces[first].starts_packet ? 0 : 1, sizes,
         {bytes.begin() + static_cast<std::ptrdiff_t>(offset), bytes.begin() + static_cast<std::ptrdiff_t>(offset + length)});
    offset += length;
  }
  file.insert(file.end(), h.audio.begin(), h.audio.end());
  return file;
}

// A comment header with one more comment, of `size` bytes.
std::vector<std::uint8_t> WithComment(std::vector<std::uint8_t> packet, std::size_t size) {
  const std::size_t count_at = 7 + 4 + GetU32(packet, 7);
  SetU32(packet, count_at, GetU32(packet, count_at) + 1);
  std::vector<std::uint8_t> comment;
  PutU32(comment, static_cast<std::uint32_t>(size));
  comment.resize(4 + size, 'x');
  std::copy_n("COMMENT=", 8, comment.begin() + 4);
  packet.insert(packet.end() - 1, comment.begin(), comment.end());  // before the framing byte
  return packet;
}

std::vector<fs::path> OggFilesIn(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().extension() == ".ogg") out.push_back(entry.path());
  std::sort(out.begin(), out.end());
  return out;
}

// What a streamed clip plays, decoded whole.
std::vector<std::int16_t> DecodeStream(const AudioClip& clip) {
  OggStream stream(clip.encoded);
  EXPECT_TRUE(stream.ok()) << clip.name << ": " << stream.error();
  std::vector<std::int16_t> samples(4096 * static_cast<std::size_t>(std::max(1, stream.channels())));
  std::size_t frames = 0;
  for (;;) {
    samples.resize((frames + 4096) * static_cast<std::size_t>(std::max(1, stream.channels())));
    const std::size_t n = stream.Read(samples.data() + frames * static_cast<std::size_t>(stream.channels()), 4096);
    if (n == 0) break;
    frames += n;
  }
  samples.resize(frames * static_cast<std::size_t>(std::max(1, stream.channels())));
  return samples;
}

}  // namespace

// Every committed sound and tune decodes, and its length says it is what it claims to be: a
// short one-shot effect, decoded at load, or a music piece long enough to loop under play, kept
// as its file and decoded as it plays, to the length its header stated.
TEST(ClipLoading, CommittedSoundsAndMusicDecodeWithSaneLengths) {
  struct Folder {
    const char* path;
    float min_seconds, max_seconds;
    std::size_t min_files;
    bool streamed;
  };
  for (const Folder& folder : {Folder{TW_DATA_DIR "/media/sounds", 0.03f, 3.0f, 12, false},
                               Folder{TW_DATA_DIR "/media/music", 20.0f, 40.0f, 2, true}}) {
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
      EXPECT_EQ(clip->IsStreamed(), folder.streamed) << file;
      std::vector<std::int16_t> samples = clip->samples;
      if (clip->IsStreamed()) {
        EXPECT_TRUE(clip->samples.empty()) << file << " was decoded at load";
        samples = DecodeStream(*clip);
        EXPECT_EQ(samples.size(), clip->FrameCount() * static_cast<std::size_t>(clip->channels)) << file;
      }
      const bool audible =
          std::any_of(samples.begin(), samples.end(), [](std::int16_t s) { return s > 2000 || s < -2000; });
      EXPECT_TRUE(audible) << file << " is (nearly) silent";
    }
  }
}

// A long piece whose audio is damaged past its headers still loads (only the headers are read
// then); while it plays the stream gives what it can and ends, and can start again.
TEST(ClipLoading, StreamedPieceIsCheckedAtLoadAndDecodedWhilePlaying) {
  auto bytes = ReadFile(TW_DATA_DIR "/media/music/music_evening.ogg");
  ASSERT_GT(bytes.size(), 4096u);
  std::string error;
  // Not an Ogg file past its first bytes: refused at load, as every broken file is.
  std::vector<std::uint8_t> broken(bytes.begin(), bytes.begin() + 40);
  EXPECT_FALSE(AudioClipLoader::Decode(broken, "broken", error));
  EXPECT_FALSE(error.empty());

  for (std::size_t i = bytes.size() / 3; i < bytes.size() / 3 + 2000; ++i) bytes[i] ^= 0x5A;
  const auto clip = AudioClipLoader::Decode(bytes, "damaged", error);
  ASSERT_TRUE(clip) << error;
  ASSERT_TRUE(clip->IsStreamed());
  OggStream stream(clip->encoded);
  ASSERT_TRUE(stream.ok()) << stream.error();
  std::vector<std::int16_t> chunk(4096 * static_cast<std::size_t>(stream.channels()));
  std::size_t first = 0;
  while (const std::size_t n = stream.Read(chunk.data(), 4096)) first += n;
  EXPECT_GT(first, 0u);
  ASSERT_TRUE(stream.Rewind());
  std::size_t again = 0;
  while (const std::size_t n = stream.Read(chunk.data(), 4096)) again += n;
  EXPECT_EQ(again, first);
}

TEST(ClipLoading, WavFormatsDecodeToSixteenBitSamples) {
  // 16-bit stereo: two frames.
  WavLayout stereo;
  stereo.channels = 2;
  stereo.data = {0x00, 0x80, 0xFF, 0x7F, 0x01, 0x00, 0xFF, 0xFF};
  // 8-bit mono is unsigned around 128.
  WavLayout bytes;
  bytes.bits = 8;
  bytes.data = {0, 128, 255};
  // WAVE_FORMAT_EXTENSIBLE wrapping plain PCM, as some editors write even for mono.
  WavLayout extensible = stereo;
  extensible.format = 0xFFFE;
  extensible.fmt_size = 40;

  struct Case {
    const char* what;
    WavLayout layout;
    int channels;
    std::vector<std::int16_t> samples;
  };
  for (const Case& c : {Case{"16-bit stereo", stereo, 2, {-32768, 32767, 1, -1}},
                        Case{"8-bit mono", bytes, 1, {-32768, 0, 32512}},
                        Case{"extensible", extensible, 2, {-32768, 32767, 1, -1}}}) {
    std::string error;
    auto clip = AudioClipLoader::Decode(MakeWav(c.layout), c.what, error);
    ASSERT_TRUE(clip) << c.what << ": " << error;
    EXPECT_EQ(clip->channels, c.channels) << c.what;
    EXPECT_EQ(clip->sample_rate, 8000) << c.what;
    EXPECT_EQ(clip->samples, c.samples) << c.what;
  }

  WavLayout second;
  second.data.assign(16000, 0);  // 8000 frames of 16-bit mono
  std::string error;
  auto clip = AudioClipLoader::Decode(MakeWav(second), "second", error);
  ASSERT_TRUE(clip) << error;
  EXPECT_FLOAT_EQ(clip->Length(), 1.0f);
}

TEST(ClipLoading, MalformedWavIsRefusedWithAReason) {
  const WavLayout good{.data = {1, 0, 2, 0}};
  auto with = [&](auto change) {
    WavLayout s = good;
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
      {"float samples", with([](WavLayout& s) { s.format = 3; }), "not PCM"},
      {"24-bit", with([](WavLayout& s) { s.bits = 24; }), "bits"},
      {"three channels", with([](WavLayout& s) { s.channels = 3; }), "channels"},
      {"no sample rate", with([](WavLayout& s) { s.sample_rate = 0; }), "sample rate"},
      {"lying block align", with([](WavLayout& s) { s.block_align = 7; }), "block align"},
      {"short fmt", with([](WavLayout& s) { s.fmt_size = 10; }), "too short"},
      {"no fmt", with([](WavLayout& s) { s.with_fmt = false; }), "no fmt"},
      {"no data", with([](WavLayout& s) { s.with_data = false; }), "no data"},
      {"empty data", with([](WavLayout& s) { s.data.clear(); }), "no samples"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(AudioClipLoader::Decode(c.bytes, c.what, error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": '" << error << "'";
  }
}

// Re-laid headers, a long comment spread over several pages among them, decode to the very same
// samples: the check before stb_vorbis follows packets across pages as it does.
TEST(ClipLoading, OggHeadersLacedAcrossPagesDecodeAsBefore) {
  const auto file = ReadFile(TW_DATA_DIR "/media/sounds/ui_click.ogg");
  std::string error;
  const auto original = AudioClipLoader::Decode(file, "original", error);
  ASSERT_TRUE(original) << error;
  OggHeaders headers = SplitHeaders(file);
  headers.packets[1] = WithComment(headers.packets[1], 700);
  for (const std::size_t per_page : {1, 2, 255}) {
    const auto clip = AudioClipLoader::Decode(JoinHeaders(headers, per_page), "relaid", error);
    ASSERT_TRUE(clip) << per_page << " segments a page: " << error;
    EXPECT_EQ(clip->channels, original->channels);
    EXPECT_EQ(clip->samples, original->samples) << per_page << " segments a page";
  }
}

// stb_vorbis trusts the lengths in the comment header and writes past what it allocated for
// them (the sanitiser build shows it); each such header is refused before it gets there.
TEST(ClipLoading, DamagedOggCommentHeaderIsRefusedWithAReason) {
  OggHeaders headers = SplitHeaders(ReadFile(TW_DATA_DIR "/media/sounds/ui_click.ogg"));
  const std::vector<std::uint8_t> comments = WithComment(headers.packets[1], 20);
  const std::size_t vendor_at = 7;
  const std::size_t count_at = vendor_at + 4 + GetU32(comments, vendor_at);
  struct Case {
    const char* what;
    std::size_t at;
    std::uint32_t value;
    const char* reason;
  };
  const Case cases[] = {
      {"negative vendor length", vendor_at, 0xFFFFFFFF, "vendor length"},
      {"vendor length of INT_MAX", vendor_at, 0x7FFFFFFF, "vendor length"},
      {"vendor one byte longer than the packet", vendor_at, static_cast<std::uint32_t>(comments.size() - 10), "vendor length"},
      {"comment count past the arena", count_at, 0x00100000, "comment count"},
      {"comment count overflowing the list size", count_at, 0x7FFFFFFF, "comment count"},
      {"more comments than lengths", count_at, 2, "comment 2 runs past"},
      {"negative comment length", count_at + 4, 0xFFFFFFFF, "comment 1 runs past"},
      {"not a comment header", 0, 0x726F7605, "not a Vorbis comment header"},
  };
  for (const Case& c : cases) {
    OggHeaders damaged = headers;
    damaged.packets[1] = comments;
    SetU32(damaged.packets[1], c.at, c.value);
    std::string error;
    EXPECT_FALSE(AudioClipLoader::Decode(JoinHeaders(damaged, 255), c.what, error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": '" << error << "'";
  }
  // Whole and honest, but more than the decoder's arena could hold beside the rest.
  OggHeaders oversized = headers;
  oversized.packets[1] = WithComment(headers.packets[1], 5u << 20);
  std::string error;
  EXPECT_FALSE(AudioClipLoader::Decode(JoinHeaders(oversized, 255), "oversized", error));
  EXPECT_NE(error.find("larger than"), std::string::npos) << error;
}

// Cutting a good file anywhere must give a clean refusal or a shorter clip, never a read past
// the end (the sanitiser build catches those).
TEST(ClipLoading, EveryTruncationOfAFileIsHandled) {
  WavLayout layout;
  layout.channels = 2;
  layout.data.assign(64, 7);
  const auto wav = MakeWav(layout);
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
  WavLayout layout;
  layout.channels = 2;
  layout.data.assign(256, 3);
  const auto wav = MakeWav(layout);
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
        EXPECT_TRUE(!clip->samples.empty() || clip->IsStreamed());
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
