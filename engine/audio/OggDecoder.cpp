#include "engine/audio/OggDecoder.h"

#include <climits>
#include <memory>
#include <vector>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace tw::engine {
namespace {

// stb_vorbis works inside this arena instead of the heap: a damaged file then cannot leak what
// the decoder allocated before it gave up, and its memory use is bounded.
constexpr std::size_t kArenaBytes = 4u * 1024u * 1024u;
// Longer than any tune of ours; a stream that decodes past it is refused, not grown without end.
constexpr double kMaxSeconds = 600.0;

}  // namespace

bool OggDecoder::Decode(std::span<const std::uint8_t> bytes, AudioClip& out, std::string& error) {
  if (bytes.size() < 4 || bytes[0] != 'O' || bytes[1] != 'g' || bytes[2] != 'g' || bytes[3] != 'S') {
    error = "not an Ogg file";
    return false;
  }
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    error = "file is too large";
    return false;
  }
  auto arena = std::make_unique_for_overwrite<char[]>(kArenaBytes);
  stb_vorbis_alloc alloc{arena.get(), static_cast<int>(kArenaBytes)};
  int code = 0;
  stb_vorbis* vorbis = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &code, &alloc);
  if (!vorbis) {
    error = "not a readable Ogg Vorbis stream (decoder error " + std::to_string(code) + ")";
    return false;
  }
  const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
  const int channels = info.channels;
  const int sample_rate = static_cast<int>(info.sample_rate);
  bool ok = false;
  if (channels != 1 && channels != 2) {
    error = std::to_string(channels) + " channels (only mono and stereo)";
  } else if (sample_rate <= 0) {
    error = "sample rate " + std::to_string(sample_rate) + " is out of range";
  } else {
    const std::size_t max_samples = static_cast<std::size_t>(kMaxSeconds * sample_rate) * channels;
    std::vector<std::int16_t> samples;
    std::vector<short> frame(static_cast<std::size_t>(4096 * channels));
    for (;;) {
      const int n = stb_vorbis_get_frame_short_interleaved(vorbis, channels, frame.data(), static_cast<int>(frame.size()));
      if (n <= 0) break;
      samples.insert(samples.end(), frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(n) * channels);
      if (samples.size() > max_samples) break;
    }
    if (samples.size() > max_samples) {
      error = "stream is longer than " + std::to_string(static_cast<int>(kMaxSeconds)) + " s";
    } else if (samples.empty()) {
      error = "stream holds no samples";
    } else {
      out.channels = channels;
      out.sample_rate = sample_rate;
      out.samples = std::move(samples);
      ok = true;
    }
  }
  stb_vorbis_close(vorbis);
  return ok;
}

}  // namespace tw::engine
