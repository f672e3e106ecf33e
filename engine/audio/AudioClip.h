#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tw::engine {

// A sound: short ones decoded to 16-bit PCM at load, long Ogg pieces (music) kept as their file,
// checked at load and decoded only while a voice plays them (`OggStream`). Clips are shared by
// every source that plays them and never change after loading.
struct AudioClip {
  std::string name;
  int channels = 1;  // 1 (mono) or 2 (interleaved stereo)
  int sample_rate = 44100;
  std::vector<std::int16_t> samples;  // empty for a streamed clip
  // A streamed clip's file and its length in frames, as its last page tells it.
  std::shared_ptr<const std::vector<std::uint8_t>> encoded;
  std::size_t encoded_frames = 0;

  bool IsStreamed() const { return encoded != nullptr; }
  std::size_t FrameCount() const;
  float Length() const;  // seconds
};

}  // namespace tw::engine
