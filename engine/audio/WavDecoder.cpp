/*
 * Turns the bytes of a WAV file into 16-bit samples in an AudioClip. Decode walks the chunks, has
 * ParseFormat check the format chunk and remembers where the sample data lies. Only when both have
 * been found does it convert, so the two may come in either order and a refused file leaves the
 * clip untouched.
 */
#include "engine/audio/WavDecoder.h"

#include <cstring>
#include <optional>

namespace tw::engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::uint32_t kMaxSampleRate = 384000;

std::uint16_t ReadU16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t ReadU32(const std::uint8_t* p) {
  // Each byte is widened before its shift: as a plain int, a top byte of 128 or more would be
  // shifted into the sign bit.
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

bool IsId(const std::uint8_t* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

struct Format {
  std::uint16_t channels = 0;
  std::uint32_t sample_rate = 0;
  std::uint16_t block_align = 0;
  std::uint16_t bits = 0;
};

bool ParseFormat(std::span<const std::uint8_t> chunk, Format& fmt, std::string& error) {
  if (chunk.size() < 16) {
    error = "fmt chunk is too short";
    return false;
  }
  std::uint16_t tag = ReadU16(&chunk[0]);
  fmt.channels = ReadU16(&chunk[2]);
  fmt.sample_rate = ReadU32(&chunk[4]);
  fmt.block_align = ReadU16(&chunk[12]);
  fmt.bits = ReadU16(&chunk[14]);
  if (tag == kFormatExtensible) {
    // The real format is the first two bytes of the sub-format GUID at offset 24.
    if (chunk.size() < 26) {
      error = "extensible fmt chunk is too short";
      return false;
    }
    tag = ReadU16(&chunk[24]);
  }
  if (tag != kFormatPcm) {
    error = "format " + std::to_string(tag) + " is not PCM";
    return false;
  }
  if (fmt.channels != 1 && fmt.channels != 2) {
    error = std::to_string(fmt.channels) + " channels (only mono and stereo)";
    return false;
  }
  if (fmt.bits != 8 && fmt.bits != 16) {
    error = std::to_string(fmt.bits) + " bits per sample (only 8 and 16)";
    return false;
  }
  if (fmt.sample_rate == 0 || fmt.sample_rate > kMaxSampleRate) {
    error = "sample rate " + std::to_string(fmt.sample_rate) + " is out of range";
    return false;
  }
  // For 16-bit stereo this must be 2 * (16 / 8) = 4. With the checks above, a match also means the
  // value is 1, 2 or 4, so Decode can divide by it.
  if (fmt.block_align != fmt.channels * (fmt.bits / 8)) {
    error = "block align " + std::to_string(fmt.block_align) + " does not match the format";
    return false;
  }
  return true;
}

}  // namespace

bool WavDecoder::Decode(std::span<const std::uint8_t> bytes, AudioClip& out, std::string& error) {
  if (bytes.size() < 12 || !IsId(&bytes[0], "RIFF") || !IsId(&bytes[8], "WAVE")) {
    error = "not a RIFF/WAVE file";
    return false;
  }
  std::optional<Format> fmt;
  std::span<const std::uint8_t> data;
  bool have_data = false;

  std::size_t pos = 12;
  // pos never exceeds the file size, so the subtraction cannot wrap. Fewer than 8 bytes left
  // cannot hold a chunk header and are ignored.
  while (bytes.size() - pos >= 8) {
    const std::uint8_t* header = &bytes[pos];
    const std::size_t size = ReadU32(header + 4);
    pos += 8;
    // Compared with what is left rather than by adding to pos, so a huge size cannot overflow the
    // sum.
    if (size > bytes.size() - pos) {
      error = "chunk '" + std::string(reinterpret_cast<const char*>(header), 4) + "' of " +
              std::to_string(size) + " bytes runs past the end of the file (truncated?)";
      return false;
    }
    std::span<const std::uint8_t> chunk = bytes.subspan(pos, size);
    if (IsId(header, "fmt ")) {
      Format parsed;
      if (!ParseFormat(chunk, parsed, error)) return false;
      fmt = parsed;
    } else if (IsId(header, "data")) {
      data = chunk;
      have_data = true;
    }
    // Chunks are padded to an even size; a missing pad byte at the very end is tolerated.
    pos += size + (size & 1);
    // Without this clamp, a last chunk of odd size with no pad byte would put pos one past the end
    // and wrap the loop's subtraction.
    if (pos > bytes.size()) pos = bytes.size();
  }

  if (!fmt) {
    error = "no fmt chunk";
    return false;
  }
  if (!have_data) {
    error = "no data chunk";
    return false;
  }
  // The division drops an incomplete last frame: 10 bytes of 16-bit stereo give 2 frames, and the
  // last 2 bytes are not read.
  const std::size_t frames = data.size() / fmt->block_align;
  if (frames == 0) {
    error = "data chunk holds no samples";
    return false;
  }

  out.channels = fmt->channels;
  out.sample_rate = static_cast<int>(fmt->sample_rate);
  const std::size_t count = frames * fmt->channels;
  out.samples.resize(count);
  if (fmt->bits == 8) {
    // 8-bit samples are unsigned with silence at 128, so 0 becomes -32768, 128 becomes 0 and 255
    // becomes 32512.
    for (std::size_t i = 0; i < count; ++i)
      out.samples[i] = static_cast<std::int16_t>((static_cast<int>(data[i]) - 128) * 256);
  } else {
    // 16-bit samples are signed: the cast keeps the bits, so 0xFFFF becomes -1.
    for (std::size_t i = 0; i < count; ++i)
      out.samples[i] = static_cast<std::int16_t>(ReadU16(&data[2 * i]));
  }
  return true;
}

}  // namespace tw::engine
