#pragma once

#include "engine/core/Component.h"

namespace tw::engine {

// Where the game is heard from, usually on the camera. The audio service reads its pose at the
// end of each frame, after everything has moved; the most recently activated listener wins.
class AudioListener : public Component {
 public:
  void OnActivate() override;
  void OnDeactivate() override;
  void OnDestroy() override;
};

}  // namespace tw::engine
