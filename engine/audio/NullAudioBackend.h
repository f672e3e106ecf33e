#pragma once

#include "engine/audio/AudioBackend.h"

namespace tw::engine {

// Used when no sound device can be opened (CI, headless runs, machines without sound) or when
// asked for. It hands out voices and makes no sound; the sources keep time on their own.
class NullAudioBackend : public AudioBackend {
 public:
  std::string_view Name() const override { return "null"; }
  VoiceId CreateVoice() override { return ++last_voice_; }
  void DestroyVoice(VoiceId) override {}
  void Start(VoiceId, const std::shared_ptr<const AudioClip>&, bool) override {}
  void Stop(VoiceId) override {}
  void SetGain(VoiceId, float) override {}
  void SetLooping(VoiceId, bool) override {}
  void SetPosition(VoiceId, const std::optional<glm::vec3>&) override {}
  void SetListenerGain(float) override {}
  void SetListenerPose(const glm::vec3&, const glm::vec3&, const glm::vec3&) override {}

 private:
  VoiceId last_voice_ = 0;
};

}  // namespace tw::engine
