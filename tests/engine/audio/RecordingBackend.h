/*
 * Keeps one plain record per voice in a public map, which the AudioBackend calls fill in and tests
 * read directly. Nothing is mixed and no clock runs here, so a record stays playing until Stop or
 * DestroyVoice.
 */
#pragma once
// A backend that remembers what it was told, to check what would reach the speakers.
#include <map>

#include "engine/audio/AudioBackend.h"

namespace tw::engine::testing {

struct RecordedVoice {
  bool playing = false;
  bool loop = false;
  float gain = 1.0f;
  // Counts Start calls; Stop does not reset it.
  int starts = 0;
  std::optional<glm::vec3> position;
  std::shared_ptr<const AudioClip> clip;
};

class RecordingBackend : public AudioBackend {
 public:
  std::string_view Name() const override { return "recording"; }
  VoiceId CreateVoice() override {
    // Ids begin at 1 and go up even after a voice is destroyed, so an old id does not come to mean
    // a new voice.
    voices[++last] = {};
    return last;
  }
  void DestroyVoice(VoiceId voice) override { voices.erase(voice); }
  void Start(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, bool loop) override {
    // at throws for an id that was not created or is already destroyed, where the index operator
    // would quietly add a record.
    auto& v = voices.at(voice);
    v.playing = true;
    v.loop = loop;
    v.clip = clip;
    ++v.starts;
  }
  void Stop(VoiceId voice) override {
    voices.at(voice).playing = false;
    // Lets go of the clip, so a lookup by clip no longer finds a stopped voice.
    voices.at(voice).clip.reset();
  }
  void SetGain(VoiceId voice, float gain) override { voices.at(voice).gain = gain; }
  void SetLooping(VoiceId voice, bool loop) override { voices.at(voice).loop = loop; }
  void SetPosition(VoiceId voice, const std::optional<glm::vec3>& position) override {
    voices.at(voice).position = position;
  }
  void SetListenerGain(float gain) override { listener_gain = gain; }
  void SetListenerPose(const glm::vec3& position, const glm::vec3&, const glm::vec3&) override {
    listener_position = position;
  }

  std::map<VoiceId, RecordedVoice> voices;
  VoiceId last = 0;
  float listener_gain = 1.0f;
  glm::vec3 listener_position{0.0f};
};

}  // namespace tw::engine::testing
