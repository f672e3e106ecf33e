/*
 * Holds a source's play state and clock, and mirrors them to a backend voice once a device is
 * attached. Settings made before that are stored and sent by `Attach` or the next `Play`. `Play`
 * and `Stop` ask the device to rank its sources, and the device answers through `SetAudible`. An
 * outranked source gets gain 0 while its voice keeps running.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioService.h"
#include "engine/assets/Field.h"
#include "engine/core/Object.h"

namespace tw::engine {

TW_REGISTER_COMPONENT(AudioSource, 0)

AudioSource::AudioSource(AudioDevice& device) { Attach(device); }

AudioSource::~AudioSource() {
  if (!device_) return;
  device_->Unregister(this);
  device_->Backend().DestroyVoice(voice_);
}

void AudioSource::Attach(AudioDevice& device) {
  if (device_) return;
  // Template values were written straight into the fields; hold them to the setters' rules.
  volume_ = std::clamp(std::isnan(volume_) ? 0.0f : volume_, 0.0f, 1.0f);
  priority_ = std::clamp(priority_, kHighestPriority, kLowestPriority);
  // A clip set in code before creation wins over the template's.
  if (!clip_ && designer_clip_) clip_ = designer_clip_.ptr;
  device_ = &device;
  voice_ = device.Backend().CreateVoice();
  device.Register(this);
  AudioBackend& backend = device.Backend();
  backend.SetLooping(voice_, loop_);
  backend.SetPosition(voice_, position_);
  // `Play` without a device only marks the source as playing; it is run again now that there is a
  // voice to start.
  if (playing_) Play();
}

void AudioSource::Detach() {
  // The device is going away first and has freed the voice.
  device_ = nullptr;
  voice_ = 0;
}

void AudioSource::OnCreate() {
  if (!device_) Attach(AudioService::Of(runtime()).Device());
}

void AudioSource::OnStart() {
  if (play_on_start) Play();
}

void AudioSource::OnDeactivate() { Stop(); }

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  // Setting the same clip again does not interrupt it.
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(std::isnan(volume) ? 0.0f : volume, 0.0f, 1.0f);
  PushGain();
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (device_) device_->Backend().SetLooping(voice_, loop);
}

void AudioSource::SetPriority(int priority) {
  priority_ = std::clamp(priority, kHighestPriority, kLowestPriority);
  if (playing_ && device_) device_->RankVoices();
}

void AudioSource::SetPosition(const glm::vec3& position) {
  position_ = position;
  if (device_) device_->Backend().SetPosition(voice_, position_);
}

void AudioSource::ClearPosition() {
  position_.reset();
  if (device_) device_->Backend().SetPosition(voice_, position_);
}

void AudioSource::Play() {
  if (!clip_) return;
  playing_ = true;
  time_ = 0.0f;
  if (!device_) return;
  started_ = device_->NextPlayCount();
  // Sent before the start, so the voice does not begin at an old position.
  if (spatial && IsCreated()) SetPosition(transform().GetPosition());
  // Ranked before it starts, so a source that is outranked never makes a sound.
  audible_ = true;
  device_->RankVoices();
  // Ranking sends the gain only when audibility changes, so the volume is sent here in any case.
  PushGain();
  device_->Backend().Start(voice_, clip_, loop_);
}

void AudioSource::Stop() {
  if (!playing_) return;
  playing_ = false;
  time_ = 0.0f;
  if (!device_) return;
  device_->Backend().Stop(voice_);
  // The source no longer counts as playing, so its place can go to one that was outranked.
  device_->RankVoices();
}

void AudioSource::Advance(float dt) {
  if (!playing_ || !clip_) return;
  if (spatial && IsCreated()) SetPosition(transform().GetPosition());
  // The position above is followed even when no time passes, as in a zero-length frame.
  if (dt <= 0.0f) return;
  const float length = clip_->Length();
  time_ += dt;
  if (time_ < length) return;
  if (loop_ && length > 0.0f) {
    // The overshoot is kept: in a 2 s clip, 1.9 s plus a 0.3 s step gives 0.2 s. A looping clip of
    // zero length stops instead, since `fmod` by zero is NaN.
    time_ = std::fmod(time_, length);
  } else {
    Stop();
  }
}

void AudioSource::SetAudible(bool audible) {
  // Each ranking calls this for every playing source, so only changes reach the backend.
  if (audible == audible_) return;
  audible_ = audible;
  PushGain();
}

void AudioSource::PushGain() {
  if (device_) device_->Backend().SetGain(voice_, audible_ ? volume_ : 0.0f);
}

}  // namespace tw::engine
