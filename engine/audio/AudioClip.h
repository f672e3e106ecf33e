#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tw::engine {

// A sound decoded to 16-bit PCM. Clips are shared by every source that plays them and never
// change after loading.
struct AudioClip {
  std::string name;
  int channels = 1;  // 1 (mono) or 2 (interleaved stereo)
  int sample_rate = 44100;
  std::vector<std::int16_t> samples;

  std::size_t FrameCount() const;
  float Length() const;  // seconds
};

}  // namespace tw::engine
