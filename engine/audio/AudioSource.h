#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <glm/vec3.hpp>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace tw::engine {

class AudioDevice;

// One thing that plays one clip at a time. It keeps its own clock, advanced by the device once
// a frame, so it answers "is it playing" the same with or without a sound card: a clip plays
// for its length and then stops, unless it loops.
class AudioSource {
 public:
  static constexpr int kHighestPriority = 0;
  static constexpr int kLowestPriority = 256;
  static constexpr int kDefaultPriority = 128;

  explicit AudioSource(AudioDevice& device);
  ~AudioSource();
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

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

  // A positioned source is heard from that point in the world; without one it is heard as-is.
  void SetPosition(const glm::vec3& position);
  void ClearPosition();
  const std::optional<glm::vec3>& Position() const { return position_; }

  // From the start of the clip, also when already playing. Nothing without a clip.
  void Play();
  void Stop();
  bool IsPlaying() const { return playing_; }
  float Time() const { return time_; }  // seconds into the clip
  bool IsAudible() const { return playing_ && audible_; }

 private:
  friend class AudioDevice;

  void Advance(float dt);
  void SetAudible(bool audible);
  void PushGain();
  void Detach();

  AudioDevice* device_ = nullptr;
  VoiceId voice_ = 0;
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
