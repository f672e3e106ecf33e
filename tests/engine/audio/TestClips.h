/*
 * Builds clips and WAV bytes without touching a file. SilentClip returns a ready AudioClip, while
 * MakeWav turns a WavLayout into bytes, chunk by chunk, through the Put helpers. It writes the
 * layout as given, wrong values and left-out chunks included, so a decoder can be fed broken input
 * as well.
 */
#pragma once
// Small sounds made in memory for the tests.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace tw::engine::testing {

// Silence of the given length at 1000 frames a second, so lengths are exact.
inline std::shared_ptr<const AudioClip> SilentClip(float seconds, std::string name = "silence") {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sample_rate = 1000;
  clip->channels = 1;
  // Adding a half rounds to the nearest frame; the cast alone would turn 299.9999 into 299.
  clip->samples.assign(static_cast<std::size_t>(seconds * 1000.0f + 0.5f), 0);
  return clip;
}

// The defaults describe 16-bit mono PCM at 8000 Hz with an empty data chunk.
struct WavLayout {
  std::uint16_t format = 1;
  std::uint16_t channels = 1;
  std::uint32_t sample_rate = 8000;
  std::uint16_t bits = 16;
  std::int32_t block_align = -1;  // -1: the right value
  std::vector<std::uint8_t> data;
  bool with_fmt = true;
  bool with_data = true;
  std::uint32_t fmt_size = 16;
};

// Low byte first, as RIFF stores numbers: 0x1234 becomes 34 12.
inline void PutU16(std::vector<std::uint8_t>& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v & 0xFF));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void PutU32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}

// Reads exactly four characters, so a short id needs a trailing space, as in "fmt ".
inline void PutId(std::vector<std::uint8_t>& b, const char* id) { b.insert(b.end(), id, id + 4); }

inline std::vector<std::uint8_t> MakeWav(const WavLayout& s) {
  std::vector<std::uint8_t> body;
  PutId(body, "WAVE");
  // An unrelated chunk first, as many tools write, to show chunks are walked, not assumed.
  PutId(body, "LIST");
  // The size leaves out the pad byte, so a reader must skip four bytes to reach the next chunk.
  PutU32(body, 3);
  body.insert(body.end(), {'a', 'b', 'c', 0});  // odd size, padded
  if (s.with_fmt) {
    PutId(body, "fmt ");
    PutU32(body, s.fmt_size);
    std::vector<std::uint8_t> fmt;
    PutU16(fmt, s.format);
    PutU16(fmt, s.channels);
    PutU32(fmt, s.sample_rate);
    // Stereo at 16 bits gives 2 * 16 / 8 = 4. A value set by the test, 0 included, is written as
    // it is and also goes into the byte rate below.
    const std::uint16_t align =
        s.block_align >= 0 ? static_cast<std::uint16_t>(s.block_align) : static_cast<std::uint16_t>(s.channels * s.bits / 8);
    PutU32(fmt, s.sample_rate * align);
    PutU16(fmt, align);
    PutU16(fmt, s.bits);
    // The longer form: 22 is the number of extension bytes, from offset 18 up to 40.
    if (s.fmt_size >= 40) {
      PutU16(fmt, 22);
      PutU16(fmt, s.bits);
      PutU32(fmt, 0);
      PutU16(fmt, 1);  // sub-format: PCM
      fmt.resize(s.fmt_size, 0);
    }
    // Also cuts, so the chunk is as long as its size field says: a size of 8 ends after the sample
    // rate.
    fmt.resize(s.fmt_size, 0);
    body.insert(body.end(), fmt.begin(), fmt.end());
  }
  if (s.with_data) {
    PutId(body, "data");
    PutU32(body, static_cast<std::uint32_t>(s.data.size()));
    body.insert(body.end(), s.data.begin(), s.data.end());
  }
  std::vector<std::uint8_t> file;
  PutId(file, "RIFF");
  // Counts from "WAVE" on, which is the file's length less 8.
  PutU32(file, static_cast<std::uint32_t>(body.size()));
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

}  // namespace tw::engine::testing
