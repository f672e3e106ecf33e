#pragma once
// Sounds an animation plays at its moments (a footstep, a swing): effects and music on a named
// channel of the audio manager, at the component's volume.
#include <memory>
#include <string>

#include "engine/assets/Field.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace tw {

class PlayAudioAnim : public engine::Component {
 public:
  std::string channel = "animation";
  float volume = 0.8f;

  // An effect, with priority over the channel's current sound.
  void PlaySound(const std::shared_ptr<const engine::AudioClip>& clip);
  // Looping music.
  void PlayMusic(const std::shared_ptr<const engine::AudioClip>& clip);
  void SetChannel(const std::string& name) { channel = name; }
  void SetVolume(float vol) { volume = vol; }

  template <class F>
  static void Describe(F& f) {
    f.Field("channel", &PlayAudioAnim::channel).Field("volume", &PlayAudioAnim::volume, {0, 1});
  }
};

}  // namespace tw
