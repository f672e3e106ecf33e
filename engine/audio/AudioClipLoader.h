#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/AudioClip.h"

namespace tw::engine {

// The one door through which sound files enter the game. The format is told by the file's
// first bytes, not its extension. A file that cannot be read is logged once, naming the file
// and the reason, and gives no clip.
//
// Designer data names sounds as media paths under data/media ("sounds/take.ogg"); this loader
// is registered with the media library for that.
class AudioClipLoader {
 public:
  // Files above this are refused before reading: no sound of ours comes near it.
  static constexpr std::uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;

  static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& path);

  // Without logging, for callers that report the error themselves.
  static std::shared_ptr<AudioClip> ReadFile(const std::filesystem::path& path, std::string& error);
  static std::shared_ptr<AudioClip> Decode(std::span<const std::uint8_t> bytes, const std::string& name,
                                           std::string& error);
};

}  // namespace tw::engine
