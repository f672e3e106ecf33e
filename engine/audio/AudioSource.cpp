#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"

namespace tw::engine {

AudioSource::AudioSource(AudioDevice& device) : device_(&device) {
  voice_ = device.Backend().CreateVoice();
  device.Register(this);
}

AudioSource::~AudioSource() {
  if (!device_) return;
  device_->Unregister(this);
  device_->Backend().DestroyVoice(voice_);
}

void AudioSource::Detach() {
  // The device is going away first and has freed the voice.
  device_ = nullptr;
  voice_ = 0;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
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
  // Ranked before it starts, so a source that is outranked never makes a sound.
  audible_ = true;
  device_->RankVoices();
  PushGain();
  device_->Backend().Start(voice_, clip_, loop_);
}

void AudioSource::Stop() {
  if (!playing_) return;
  playing_ = false;
  time_ = 0.0f;
  if (!device_) return;
  device_->Backend().Stop(voice_);
  device_->RankVoices();
}

void AudioSource::Advance(float dt) {
  if (!playing_ || !clip_ || dt <= 0.0f) return;
  const float length = clip_->Length();
  time_ += dt;
  if (time_ < length) return;
  if (loop_ && length > 0.0f) {
    time_ = std::fmod(time_, length);
  } else {
    Stop();
  }
}

void AudioSource::SetAudible(bool audible) {
  if (audible == audible_) return;
  audible_ = audible;
  PushGain();
}

void AudioSource::PushGain() {
  if (device_) device_->Backend().SetGain(voice_, audible_ ? volume_ : 0.0f);
}

}  // namespace tw::engine
