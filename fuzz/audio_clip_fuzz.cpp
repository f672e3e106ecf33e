// libFuzzer target for sound files (WAV and Ogg, told apart by their first bytes). Decoding
// ends in a clip the sources can play (mono or stereo, whole frames, a real rate) or a reason; a
// long piece kept to be decoded while it plays decodes to its end and starts again.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/OggStream.h"
#include "fuzz/FuzzSupport.h"

using tw::engine::AudioClipLoader;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tw::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto clip = AudioClipLoader::Decode(std::span<const uint8_t>(data, size), "fuzzed", error);
  if (!clip) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (clip->channels != 1 && clip->channels != 2) std::abort();
  if (clip->sample_rate <= 0) std::abort();
  if (clip->samples.size() % static_cast<size_t>(clip->channels) != 0) std::abort();
  if (clip->FrameCount() * static_cast<size_t>(clip->channels) != clip->samples.size()) std::abort();
  if (!std::isfinite(clip->Length()) || clip->Length() < 0.0f) std::abort();
  if (clip->IsStreamed()) {
    // What a voice would decode while playing it, twice over as a loop does.
    tw::engine::OggStream stream(clip->encoded);
    if (!stream.ok() || stream.channels() != clip->channels) std::abort();
    std::vector<std::int16_t> chunk(4096 * static_cast<size_t>(stream.channels()));
    for (int pass = 0; pass < 2; ++pass) {
      while (stream.Read(chunk.data(), 4096) > 0) {
      }
      if (!stream.Rewind()) std::abort();
    }
  }
  return 0;
}
