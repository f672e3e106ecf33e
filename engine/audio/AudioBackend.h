#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"

namespace tw::engine {

using VoiceId = std::uint32_t;  // 0 is no voice

// What actually makes sound. The backend only mirrors what the sources ask for: whether a
// source is playing and how far it has got is kept by `AudioSource` itself, so every backend
// (including the silent one) gives the game the same state and timing.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual std::string_view Name() const = 0;

  virtual VoiceId CreateVoice() = 0;
  virtual void DestroyVoice(VoiceId voice) = 0;
  // Plays the clip from its start. The backend keeps the clip alive until the voice stops.
  virtual void Start(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, bool loop) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetGain(VoiceId voice, float gain) = 0;
  virtual void SetLooping(VoiceId voice, bool loop) = 0;
  // No position: the voice is heard as-is, wherever the listener is.
  virtual void SetPosition(VoiceId voice, const std::optional<glm::vec3>& position) = 0;

  virtual void SetListenerGain(float gain) = 0;
  virtual void SetListenerPose(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) = 0;

  // Once a frame, for housekeeping such as freeing buffers of clips nobody holds any more.
  virtual void Update() {}
};

}  // namespace tw::engine
