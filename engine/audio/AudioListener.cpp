#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioService.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Runtime.h"

namespace tw::engine {
namespace {

const bool kRegistered = [] {
  ComponentRegistry::Add("AudioListener", typeid(AudioListener), 0, [] { return std::make_unique<AudioListener>(); });
  return true;
}();

}  // namespace

void AudioListener::OnActivate() { AudioService::Of(runtime()).SetListener(this); }

void AudioListener::OnDeactivate() { AudioService::Of(runtime()).ClearListener(this); }

void AudioListener::OnDestroy() { AudioService::Of(runtime()).ClearListener(this); }

}  // namespace tw::engine
