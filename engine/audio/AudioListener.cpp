/*
 * Ties the listener component to the audio service: activation takes the place over, while
 * deactivation and destruction give it up only if still held.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioService.h"
#include "engine/assets/Field.h"
#include "engine/core/Runtime.h"

namespace tw::engine {

TW_REGISTER_COMPONENT(AudioListener, 0)

void AudioListener::OnActivate() { AudioService::Of(runtime()).SetListener(this); }

void AudioListener::OnDeactivate() { AudioService::Of(runtime()).ClearListener(this); }

void AudioListener::OnDestroy() { AudioService::Of(runtime()).ClearListener(this); }

}  // namespace tw::engine
