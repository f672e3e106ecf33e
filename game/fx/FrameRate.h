#pragma once
// A frame-time readout in a strip across the top of the screen: the smoothed frame time and
// the frames per second it makes, "16.7 ms (60 fps)". Put it on any object of a scene.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace tw {

class FrameRate : public engine::Component {
 public:
  static constexpr float kSmoothing = 0.1f;  // of the way towards the last frame's time, per frame

  // How the text is drawn: set at start from the screen's height.
  struct TextStyle {
    int font_size = 0;  // pixels
    engine::Color color{0.0f, 0.0f, 0.5f, 1.0f};
  };

  float deltaTime = 0.0f;  // the smoothed frame time, seconds
  TextStyle style;

  static std::string Text(float delta_time);

  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F&) {}

 private:
  int overlay_ = 0;
};

}  // namespace tw
