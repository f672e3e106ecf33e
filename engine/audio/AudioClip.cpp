/*
 * Works out a clip's length from its data: 88200 stereo samples at 44100 Hz are 44100 frames, one
 * second.
 */
#include "engine/audio/AudioClip.h"

namespace tw::engine {

std::size_t AudioClip::FrameCount() const {
  if (IsStreamed()) return encoded_frames;
  return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
}

float AudioClip::Length() const {
  if (sample_rate <= 0) return 0.0f;
  return static_cast<float>(static_cast<double>(FrameCount()) / sample_rate);
}

}  // namespace tw::engine
