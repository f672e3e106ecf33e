/*
 * Turns a sound file into a clip: the bytes are read whole, the first four choose the WAV or Ogg
 * decoder, and a failure gives null with the reason in `error`. `LoadFile` builds on `ReadFile`,
 * which builds on `Decode`; of the three, only `LoadFile` logs. A static initializer also hands
 * `ReadFile` to the media library, so media paths are resolved and read without the caller naming
 * the loader.
 */
#include "engine/audio/AudioClipLoader.h"

#include <spdlog/spdlog.h>

#include <fstream>
#include <system_error>
#include <vector>

#include "engine/assets/DataPaths.h"
#include "engine/assets/Media.h"
#include "engine/audio/OggDecoder.h"
#include "engine/audio/WavDecoder.h"

namespace tw::engine {
namespace {

// Media paths in designer data are relative to the media folder of the data in use (--data);
// the media library reports errors.
const bool kRegistered = [] {
  MediaLibrary::SetLoader<AudioClip>([](const std::string& path, std::string& error) {
    return AudioClipLoader::ReadFile(DataPaths::ResolveMedia(path), error);
  });
  return true;
}();

// The size is asked for before the file is opened, so an oversized file is refused before its
// memory is taken.
bool ReadAll(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes, std::string& error) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  if (size > AudioClipLoader::kMaxFileBytes) {
    error = "file of " + std::to_string(size) + " bytes is too large";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open";
    return false;
  }
  bytes.resize(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  // A file that shrank since its size was taken gives fewer bytes and fails here, rather than
  // leaving zeros at the end.
  if (static_cast<std::uintmax_t>(in.gcount()) != size) {
    error = "read failed";
    return false;
  }
  return true;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClipLoader::Decode(std::span<const std::uint8_t> bytes, const std::string& name,
                                                   std::string& error) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  bool ok = false;
  if (bytes.empty()) {
    error = "the file is empty: neither a WAV nor an Ogg file";
  } else if (bytes.size() >= 4 && bytes[0] == 'R' && bytes[1] == 'I' && bytes[2] == 'F' && bytes[3] == 'F') {
    ok = WavDecoder::Decode(bytes, *clip, error);
  } else if (bytes.size() >= 4 && bytes[0] == 'O' && bytes[1] == 'g' && bytes[2] == 'g' && bytes[3] == 'S') {
    ok = OggDecoder::Decode(bytes, *clip, error);
  } else {
    error = "neither a WAV nor an Ogg file";
  }
  // A decoder may have set the channels or rate before it failed, so the half-filled clip is
  // dropped.
  if (!ok) return nullptr;
  return clip;
}

// The clip is named after the file without folder or extension: "sounds/take.ogg" gives "take".
std::shared_ptr<AudioClip> AudioClipLoader::ReadFile(const std::filesystem::path& path, std::string& error) {
  std::vector<std::uint8_t> bytes;
  if (!ReadAll(path, bytes, error)) return nullptr;
  return Decode(bytes, path.stem().string(), error);
}

std::shared_ptr<AudioClip> AudioClipLoader::LoadFile(const std::filesystem::path& path) {
  std::string error;
  auto clip = ReadFile(path, error);
  if (!clip) spdlog::error("audio: cannot load sound '{}': {}", path.string(), error);
  return clip;
}

}  // namespace tw::engine
