// libFuzzer target for the WAV decoder alone (the sound loader's target also reaches the Ogg
// decoder, which lives on a third-party library). A file decodes into a clip the sources can
// play (mono or stereo, whole frames, a real rate) or is refused with a reason.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/audio/WavDecoder.h"
#include "fuzz/FuzzSupport.h"

using tw::engine::AudioClip;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tw::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  AudioClip clip;
  std::string error;
  if (!tw::engine::WavDecoder::Decode(std::span<const uint8_t>(data, size), clip, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (clip.channels != 1 && clip.channels != 2) std::abort();
  if (clip.sample_rate <= 0) std::abort();
  if (clip.samples.empty() || clip.samples.size() % static_cast<size_t>(clip.channels) != 0) std::abort();
  return 0;
}
