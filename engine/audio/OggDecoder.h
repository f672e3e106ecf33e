#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/AudioClip.h"

namespace tw::engine {

// Decodes a whole Ogg Vorbis file (mono or stereo) into memory with stb_vorbis. Our clips are
// short, so streaming is not worth its complexity.
class OggDecoder {
 public:
  static bool Decode(std::span<const std::uint8_t> bytes, AudioClip& out, std::string& error);
};

}  // namespace tw::engine
