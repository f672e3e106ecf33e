#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/AudioClip.h"

namespace tw::engine {

// Reads an Ogg Vorbis file (mono or stereo) with stb_vorbis. A short one is decoded whole into
// memory; one of kStreamSeconds or more (the music) is only checked, its headers read and its
// length taken from its last page, and is kept as it is to be decoded while it plays.
class OggDecoder {
 public:
  static constexpr double kStreamSeconds = 10.0;

  static bool Decode(std::span<const std::uint8_t> bytes, AudioClip& out, std::string& error);
};

}  // namespace tw::engine
