#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace tw {

// The scene's audio manager. Sounds play on named channels, one source each, so a kind of
// sound (crafting, the shop, the music) never overlaps with itself. Volumes are the volume
// asked for times the player's settings in the save data.
class TheAudio : public engine::Component {
 public:
  using Clip = std::shared_ptr<const engine::AudioClip>;

  static constexpr float kDefaultSfxVolume = 0.8f;
  static constexpr float kDefaultMusicVolume = 0.4f;
  static constexpr int kChannelPriority = engine::AudioSource::kDefaultPriority;
  static constexpr const char* kChannelPrefix = "AudioChannel-";

  std::unordered_map<std::string, engine::Ref<engine::AudioSource>> channels_sfx;
  std::unordered_map<std::string, engine::Ref<engine::AudioSource>> channels_music;
  // The volume last asked for on each channel name, effects and music alike.
  std::unordered_map<std::string, float> channels_volume;

  static TheAudio* Get() { return _instance; }

  void PlaySFX(const std::string& channel, const Clip& sound, float vol = kDefaultSfxVolume, bool priority = true);
  void PlayMusic(const std::string& channel, const Clip& music, float vol = kDefaultMusicVolume, bool loop = true);
  void StopMusic(const std::string& channel);
  bool IsMusicPlaying(const std::string& channel) const;
  // After the player changed a volume setting.
  void RefreshVolume();

  engine::AudioSource* GetChannel(const std::string& channel) const;
  engine::AudioSource* GetMusicChannel(const std::string& channel) const;
  bool DoesChannelExist(const std::string& channel) const { return GetChannel(channel) != nullptr; }
  bool DoesMusicChannelExist(const std::string& channel) const { return GetMusicChannel(channel) != nullptr; }
  // A child object "AudioChannel-<channel>" with a source that neither plays on creation nor
  // loops; none for an empty name. The caller keeps it in the map it belongs to.
  engine::AudioSource* CreateChannel(const std::string& channel, int priority = kChannelPriority);

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void SetListenerVolume(float volume);

  static TheAudio* _instance;
};

}  // namespace tw
