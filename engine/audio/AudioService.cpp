/*
 * Owns the audio device and drives it at the end of each frame, sending the listener's pose before
 * the clocks move. A null device is replaced by a silent one.
 */
#include "engine/audio/AudioService.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace tw::engine {

AudioService::AudioService(const AudioDeviceOptions& options) : device_(AudioDevice::Open(options)) {}

AudioService::AudioService(std::unique_ptr<AudioDevice> device)
    : device_(device ? std::move(device) : std::make_unique<AudioDevice>(std::make_unique<NullAudioBackend>())) {}

AudioService& AudioService::Of(Runtime& runtime) {
  if (auto* service = runtime.GetService<AudioService>()) return *service;
  return runtime.AddService<AudioService>(std::make_unique<AudioDevice>(std::make_unique<NullAudioBackend>()));
}

void AudioService::OnFrameEnd() {
  if (AudioListener* listener = listener_.Get()) {
    const Transform& t = listener->transform();
    device_->SetListenerPose(t.GetPosition(), t.Forward(), t.Up());
  }
  Runtime* runtime = Runtime::CurrentOrNull();
  // Without a current runtime the step is 0: clocks stand still, but voices are still ranked.
  device_->Update(runtime ? runtime->time.unscaled_delta_time : 0.0f);
}

}  // namespace tw::engine
