#pragma once

#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Ref.h"
#include "engine/core/Service.h"

namespace tw::engine {

class Runtime;

// Puts the audio device into the runtime's frame. At the end of each frame the listener takes
// its object's pose and the sources' clocks move by the real (unscaled) frame time, as the
// sound itself does.
class AudioService : public Service {
 public:
  explicit AudioService(const AudioDeviceOptions& options = {});
  explicit AudioService(std::unique_ptr<AudioDevice> device);

  // The runtime's service; a silent one is added when the program set up none (tests, tools),
  // so sources keep time everywhere.
  static AudioService& Of(Runtime& runtime);

  AudioDevice& Device() { return *device_; }

  void SetListener(AudioListener* listener) { listener_ = listener; }
  void ClearListener(const AudioListener* listener) {
    if (listener_.Get() == listener) listener_.Reset();
  }
  AudioListener* Listener() const { return listener_.Get(); }

  void OnFrameEnd() override;

 private:
  std::unique_ptr<AudioDevice> device_;
  Ref<AudioListener> listener_;
};

}  // namespace tw::engine
