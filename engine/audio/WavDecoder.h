#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/AudioClip.h"

namespace tw::engine {

// Reads RIFF/WAVE files holding 8- or 16-bit PCM, mono or stereo. Every size in the file is
// checked against the bytes actually present, so a truncated or lying file is refused, never
// read past its end.
class WavDecoder {
 public:
  static bool Decode(std::span<const std::uint8_t> bytes, AudioClip& out, std::string& error);
};

}  // namespace tw::engine
