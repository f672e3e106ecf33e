/*
 * Forwards a clip to the audio manager with the channel and volume held at that moment; without a
 * manager or a clip nothing happens.
 */
#include "game/fx/PlayAudioAnim.h"

#include "game/core/TheAudio.h"

namespace tw {

TW_REGISTER_COMPONENT(PlayAudioAnim, 0)

void PlayAudioAnim::PlaySound(const std::shared_ptr<const engine::AudioClip>& clip) {
  if (TheAudio* audio = TheAudio::Get(); audio && clip) audio->PlaySFX(channel, clip, volume, true);
}

void PlayAudioAnim::PlayMusic(const std::shared_ptr<const engine::AudioClip>& clip) {
  if (TheAudio* audio = TheAudio::Get(); audio && clip) audio->PlayMusic(channel, clip, volume, true);
}

}  // namespace tw
