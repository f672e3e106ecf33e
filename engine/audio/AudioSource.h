#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <glm/vec3.hpp>

#include "engine/assets/Media.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace tw::engine {

class AudioDevice;

// Plays one clip at a time. It keeps its own clock, advanced by the device once a frame, so it
// answers "is it playing" the same with or without a sound card: a clip plays for its length
// and then stops, unless it loops.
//
// As a component it finds the runtime's audio device when created; outside a scene it is given
// a device directly.
class AudioSource : public Component {
 public:
  static constexpr int kHighestPriority = 0;
  static constexpr int kLowestPriority = 256;
  static constexpr int kDefaultPriority = 128;

  AudioSource() = default;
  explicit AudioSource(AudioDevice& device);
  ~AudioSource() override;

  // Starts the clip before the first frame (ambient loops placed in a scene).
  bool play_on_start = false;
  // Heard from the object's world position, followed every frame; otherwise heard as-is.
  bool spatial = false;

  // Changing the clip stops what was playing.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }

  void SetVolume(float volume);  // clamped to [0, 1]
  float Volume() const { return volume_; }

  void SetLoop(bool loop);
  bool Loop() const { return loop_; }

  // 0 is the most important, 256 the least. When more sources play than the device has voices,
  // the least important go quiet but keep their time.
  void SetPriority(int priority);
  int Priority() const { return priority_; }

  // A fixed point in the world to be heard from, for sources that do not follow an object.
  void SetPosition(const glm::vec3& position);
  void ClearPosition();
  const std::optional<glm::vec3>& Position() const { return position_; }

  // From the start of the clip, also when already playing. Nothing without a clip.
  void Play();
  void Stop();
  bool IsPlaying() const { return playing_; }
  float Time() const { return time_; }  // seconds into the clip
  bool IsAudible() const { return playing_ && audible_; }

  AudioDevice* Device() const { return device_; }

  template <class F>
  static void Describe(F& f) {
    f.Field("clip", &AudioSource::designer_clip_)
        .Field("volume", &AudioSource::volume_)
        .Field("loop", &AudioSource::loop_)
        .Field("priority", &AudioSource::priority_)
        .Field("play_on_start", &AudioSource::play_on_start)
        .Field("spatial", &AudioSource::spatial);
  }

  void OnCreate() override;
  void OnStart() override;
  void OnDeactivate() override;

 private:
  friend class AudioDevice;

  void Attach(AudioDevice& device);
  void Detach();
  void Advance(float dt);
  void SetAudible(bool audible);
  void PushGain();

  AudioDevice* device_ = nullptr;
  VoiceId voice_ = 0;
  Media<AudioClip> designer_clip_;  // the clip named in a template, taken at creation
  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1.0f;
  bool loop_ = false;
  int priority_ = kDefaultPriority;
  std::optional<glm::vec3> position_;
  bool playing_ = false;
  bool audible_ = true;
  float time_ = 0.0f;
  std::uint64_t started_ = 0;  // the device's play count when this last started, for ranking
};

}  // namespace tw::engine
