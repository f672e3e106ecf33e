#include "engine/audio/OggDecoder.h"

#include <climits>
#include <cstdlib>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace tw::engine {

bool OggDecoder::Decode(std::span<const std::uint8_t> bytes, AudioClip& out, std::string& error) {
  if (bytes.size() < 4 || bytes[0] != 'O' || bytes[1] != 'g' || bytes[2] != 'g' || bytes[3] != 'S') {
    error = "not an Ogg file";
    return false;
  }
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    error = "file is too large";
    return false;
  }
  int channels = 0;
  int sample_rate = 0;
  short* decoded = nullptr;
  const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels,
                                              &sample_rate, &decoded);
  if (frames < 0 || decoded == nullptr) {
    std::free(decoded);
    error = "not a readable Ogg Vorbis stream";
    return false;
  }
  bool ok = false;
  if (channels != 1 && channels != 2) {
    error = std::to_string(channels) + " channels (only mono and stereo)";
  } else if (sample_rate <= 0) {
    error = "sample rate " + std::to_string(sample_rate) + " is out of range";
  } else if (frames == 0) {
    error = "stream holds no samples";
  } else {
    out.channels = channels;
    out.sample_rate = sample_rate;
    out.samples.assign(decoded, decoded + static_cast<std::size_t>(frames) * channels);
    ok = true;
  }
  std::free(decoded);
  return ok;
}

}  // namespace tw::engine
