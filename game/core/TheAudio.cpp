/*
 * Plays effects and music on named sources, created at first use and kept in two separate maps, so
 * one name can have a source in each. A play call records the volume asked for, finds or makes the
 * channel, then sets clip and volume before starting it. RefreshVolume reapplies the recorded
 * volumes under the current settings. The master volume goes to the audio device's listener
 * instead of into each source.
 */
#include "game/core/TheAudio.h"

#include "engine/assets/Field.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/core/PlayerData.h"

namespace tw {

// Managers come before the components that play through them.
TW_REGISTER_COMPONENT(TheAudio, -80)

TheAudio* TheAudio::_instance = nullptr;

namespace {

// The player's settings live in the save data; without one loaded everything plays at full.
float MasterVolume() {
  const PlayerData* data = PlayerData::Get();
  return data ? data->master_volume : 1.0f;
}

float SfxVolume() {
  const PlayerData* data = PlayerData::Get();
  return data ? data->sfx_volume : 1.0f;
}

float MusicVolume() {
  const PlayerData* data = PlayerData::Get();
  return data ? data->music_volume : 1.0f;
}

// An unknown name and a reference that no longer yields a source both give null, so the play
// methods then create a source and overwrite the entry.
engine::AudioSource* Find(const std::unordered_map<std::string, engine::Ref<engine::AudioSource>>& channels,
                          const std::string& channel) {
  auto it = channels.find(channel);
  return it == channels.end() ? nullptr : it->second.Get();
}

}  // namespace

void TheAudio::OnCreate() {
  // The static initializer runs once, so however many managers are created, the shutdown hook is
  // added a single time.
  static const bool reset_on_shutdown = [] {
    engine::Runtime::AddShutdownHook([] { _instance = nullptr; });
    return true;
  }();
  (void)reset_on_shutdown;
  _instance = this;
}

void TheAudio::OnStart() { SetListenerVolume(MasterVolume()); }

void TheAudio::OnDestroy() {
  // A newer manager may already have taken the slot in OnCreate; the destruction of an older one
  // must not clear it.
  if (_instance == this) _instance = nullptr;
}

void TheAudio::SetListenerVolume(float volume) {
  engine::AudioService::Of(runtime()).Device().SetListenerVolume(volume);
}

void TheAudio::PlaySFX(const std::string& channel, const Clip& sound, float vol, bool priority) {
  if (channel.empty() || !sound) return;
  const float scale = SfxVolume();
  // Stored before scaling, so RefreshVolume can start from it again: 0.8 asked with a setting of
  // 0.5 plays at 0.4, and raising the setting to 1 gives 0.8, not a product of products.
  channels_volume[channel] = vol;
  engine::AudioSource* source = GetChannel(channel);
  if (!source) {
    source = CreateChannel(channel, kChannelPriority);
    if (!source) return;
    channels_sfx[channel] = source;
  }
  // Without priority a busy channel drops the new sound rather than cut the one playing.
  if (!priority && source->IsPlaying()) return;
  source->SetClip(sound);
  source->SetVolume(vol * scale);
  source->Play();
}

void TheAudio::PlayMusic(const std::string& channel, const Clip& music, float vol, bool loop) {
  if (channel.empty() || !music) return;
  const float scale = MusicVolume();
  channels_volume[channel] = vol;
  engine::AudioSource* source = GetMusicChannel(channel);
  if (!source) {
    source = CreateChannel(channel, kChannelPriority);
    if (!source) return;
    channels_music[channel] = source;
  }
  // Asking again for the tune already playing (a scene reload, the playlist) must not restart it.
  if (source->IsPlaying() && source->Clip() == music) return;
  // Clips are compared by pointer, so this point is reached for another clip object or for the
  // same one once it has stopped.
  source->SetClip(music);
  source->SetVolume(vol * scale);
  source->SetLoop(loop);
  source->Play();
}

// The stopped source stays in the map, and the next PlayMusic on this channel reuses it.
void TheAudio::StopMusic(const std::string& channel) {
  if (channel.empty()) return;
  if (engine::AudioSource* source = GetMusicChannel(channel)) source->Stop();
}

bool TheAudio::IsMusicPlaying(const std::string& channel) const {
  const engine::AudioSource* source = GetMusicChannel(channel);
  return source && source->IsPlaying();
}

void TheAudio::RefreshVolume() {
  const float sfx = SfxVolume();
  const float music = MusicVolume();
  SetListenerVolume(MasterVolume());
  auto asked = [&](const std::string& channel, float fallback) {
    auto it = channels_volume.find(channel);
    return it == channels_volume.end() ? fallback : it->second;
  };
  for (auto& [channel, ref] : channels_sfx)
    if (engine::AudioSource* source = ref.Get()) source->SetVolume(asked(channel, kDefaultSfxVolume) * sfx);
  for (auto& [channel, ref] : channels_music)
    if (engine::AudioSource* source = ref.Get())
      source->SetVolume(asked(channel, kDefaultMusicVolume) * music);
}

engine::AudioSource* TheAudio::GetChannel(const std::string& channel) const { return Find(channels_sfx, channel); }

engine::AudioSource* TheAudio::GetMusicChannel(const std::string& channel) const {
  return Find(channels_music, channel);
}

engine::AudioSource* TheAudio::CreateChannel(const std::string& channel, int priority) {
  if (channel.empty()) return nullptr;
  engine::Object& holder = runtime().CreateObject(kChannelPrefix + channel, &object());
  auto& source = holder.AddComponent<engine::AudioSource>();
  source.play_on_start = false;
  // PlaySFX never sets looping itself and relies on this value; PlayMusic sets it on each start.
  source.SetLoop(false);
  source.SetPriority(priority);
  return &source;
}

}  // namespace tw
