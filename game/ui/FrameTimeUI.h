#pragma once
// The frame-time readout over everything: F2 (the player's "frame_time" key) shows and hides it. While shown it writes, a few
// times a second, the last second's frames per second, their mean time and the slowest of them,
// as the app measures them (engine::FrameStats). Hidden, it costs one key test a frame.
#include <string>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/input/InputFields.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/UIText.h"

namespace tw::engine {
class FrameStats;
}

namespace tw {

class FrameTimeUI : public engine::Component {
 public:
  static constexpr const char* kNoTiming = "no frame timing in this run";

  engine::Ref<engine::Object> panel;  // shown while the readout is on
  engine::Ref<engine::UIText> text;
  float refresh_interval = 0.25f;  // seconds of real frames between two readouts

  // On or off for the whole run: a scene load builds a new canvas, which keeps the choice.
  static inline bool shown = false;

  // "60 fps  16.7 ms  slowest 33.4 ms"
  static std::string Readout(const engine::FrameStats* stats);
  void SetShown(bool on);

  void OnCreate() override;
  void OnFrame() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("panel", &FrameTimeUI::panel)
        .Field("text", &FrameTimeUI::text)
        .Field("refresh_interval", &FrameTimeUI::refresh_interval);
  }

 private:
  void Refresh();
  float timer_ = 0.0f;
};

}  // namespace tw
