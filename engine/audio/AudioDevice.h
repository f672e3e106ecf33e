#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/AudioBackend.h"

namespace tw::engine {

class AudioSource;

enum class AudioBackendChoice {
  Auto,    // OpenAL, unless TW_AUDIO=null; the silent backend when no device opens
  OpenAL,  // OpenAL, the silent backend when no device opens
  Null,    // always silent
};

struct AudioDeviceOptions {
  AudioBackendChoice backend = AudioBackendChoice::Auto;
  // Sources heard at once; the rest, ranked by priority, go quiet but keep their time.
  int max_voices = 32;
};

// The program's sound output: the listener and every live source. The frame loop calls
// `Update` with the real frame time, which is what moves the sources' clocks.
class AudioDevice {
 public:
  explicit AudioDevice(std::unique_ptr<AudioBackend> backend, int max_voices = 32);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Tries OpenAL and falls back to the silent backend with one log line.
  static std::unique_ptr<AudioDevice> Open(const AudioDeviceOptions& options = {});

  AudioBackend& Backend() { return *backend_; }
  std::string_view BackendName() const { return backend_->Name(); }

  void SetListenerVolume(float volume);  // clamped to [0, 1]
  float ListenerVolume() const { return listener_volume_; }
  void SetListenerPose(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up);

  void Update(float dt);

  int MaxVoices() const { return max_voices_; }
  std::size_t SourceCount() const { return sources_.size(); }

 private:
  friend class AudioSource;

  void Register(AudioSource* source);
  void Unregister(AudioSource* source);
  std::uint64_t NextPlayCount() { return ++play_count_; }
  // Decides which playing sources are heard: the most important first, the newest first among
  // equals, up to `max_voices_`.
  void RankVoices();

  std::unique_ptr<AudioBackend> backend_;
  int max_voices_;
  float listener_volume_ = 1.0f;
  std::vector<AudioSource*> sources_;
  std::vector<AudioSource*> ranked_;  // scratch, kept to avoid allocating every frame
  std::uint64_t play_count_ = 0;
  bool updating_ = false;
};

}  // namespace tw::engine
