/*
 * Keeps the list of live sources, moves their clocks once a frame and decides which of them are
 * heard. Sources add themselves when attached and leave when destroyed; the list does not own
 * them. `Update` advances the clocks first, then ranks the sources still playing, then lets the
 * backend do its housekeeping.
 */
#include "engine/audio/AudioDevice.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenALBackend.h"

namespace tw::engine {
namespace {

// An unset or empty variable counts as `Auto`, which `Open` treats as a try at OpenAL. The match
// is case-sensitive.
AudioBackendChoice ChoiceFromEnvironment() {
  const char* value = std::getenv("TW_AUDIO");
  if (!value || !*value) return AudioBackendChoice::Auto;
  const std::string name = value;
  if (name == "null") return AudioBackendChoice::Null;
  if (name == "openal") return AudioBackendChoice::OpenAL;
  spdlog::warn("audio: TW_AUDIO='{}' is neither 'openal' nor 'null'; ignored", name);
  return AudioBackendChoice::Auto;
}

}  // namespace

AudioDevice::AudioDevice(std::unique_ptr<AudioBackend> backend, int max_voices)
    : backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()),
      max_voices_(std::max(1, max_voices)) {}

// The voices are freed while the backend still exists. Detaching clears each source's device
// pointer, so a source that outlives the device does not call into it later.
AudioDevice::~AudioDevice() {
  for (AudioSource* source : sources_) {
    backend_->DestroyVoice(source->voice_);
    source->Detach();
  }
}

std::unique_ptr<AudioDevice> AudioDevice::Open(const AudioDeviceOptions& options) {
  AudioBackendChoice choice = options.backend;
  // The environment is asked only for `Auto`; a choice made in code wins over it.
  if (choice == AudioBackendChoice::Auto) choice = ChoiceFromEnvironment();
  std::unique_ptr<AudioBackend> backend;
  if (choice == AudioBackendChoice::Null) {
    spdlog::info("audio: silent, as asked");
  } else {
    std::string error;
    backend = OpenALBackend::Open(error);
    if (backend) {
      spdlog::info("audio: playing through OpenAL");
    } else {
      spdlog::warn("audio: {}; the game plays silently", error);
    }
  }
  if (!backend) backend = std::make_unique<NullAudioBackend>();
  return std::make_unique<AudioDevice>(std::move(backend), options.max_voices);
}

void AudioDevice::SetListenerVolume(float volume) {
  // NaN is caught first because `std::clamp` would return it unchanged.
  listener_volume_ = std::clamp(std::isnan(volume) ? 0.0f : volume, 0.0f, 1.0f);
  backend_->SetListenerGain(listener_volume_);
}

void AudioDevice::SetListenerPose(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) {
  backend_->SetListenerPose(position, forward, up);
}

void AudioDevice::Update(float dt) {
  // A source that ends in the loop calls `Stop`, which asks for a ranking. The flag turns that
  // request away, and one ranking after the loop serves them all.
  updating_ = true;
  // A source stopping here may not unregister or create others, so plain iteration is safe.
  for (AudioSource* source : sources_) source->Advance(dt);
  updating_ = false;
  RankVoices();
  backend_->Update();
}

void AudioDevice::Register(AudioSource* source) { sources_.push_back(source); }

void AudioDevice::Unregister(AudioSource* source) {
  auto it = std::find(sources_.begin(), sources_.end(), source);
  if (it != sources_.end()) sources_.erase(it);
}

// With two voices and sources of priority 128 started 5th, 128 started 7th and 0 started 1st, the
// order is 0, then the 7th, then the 5th, which goes quiet.
void AudioDevice::RankVoices() {
  if (updating_) return;
  ranked_.clear();
  for (AudioSource* source : sources_)
    if (source->playing_) ranked_.push_back(source);
  if (ranked_.size() <= static_cast<std::size_t>(max_voices_)) {
    // Sources muted in an earlier ranking are heard again once all fit.
    for (AudioSource* source : ranked_) source->SetAudible(true);
    return;
  }
  std::sort(ranked_.begin(), ranked_.end(), [](const AudioSource* a, const AudioSource* b) {
    if (a->priority_ != b->priority_) return a->priority_ < b->priority_;
    return a->started_ > b->started_;
  });
  for (std::size_t i = 0; i < ranked_.size(); ++i)
    ranked_[i]->SetAudible(i < static_cast<std::size_t>(max_voices_));
}

}  // namespace tw::engine
