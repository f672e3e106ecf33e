// libFuzzer target for sound files (WAV and Ogg, told apart by their first bytes). Decoding
// ends in a clip the sources can play (mono or stereo, whole frames, a real rate) or a reason.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/audio/AudioClipLoader.h"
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
  return 0;
}
