#pragma once
// The progress circle over the player (or a station) during a timed action. It fills over
// duration seconds and then removes itself; a manual circle shows the fraction its owner sets
// (a furnace's melting). It floats over its object's point of the world.
#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"

namespace tw {

class ActionProgress : public engine::Component {
 public:
  engine::Ref<engine::UIImage> fill;  // a radial image
  float duration = 1.0f;  // seconds
  bool manual = false;
  float manual_value = 0.0f;  // 0..1
  float timer = 0.0f;

  // Pinned over this object's world position (designer set; optional).
  engine::Ref<engine::UIRect> anchor;

  void OnFrame() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("fill", &ActionProgress::fill)
        .Field("duration", &ActionProgress::duration, {0, 3600})
        .Field("manual", &ActionProgress::manual)
        .Field("manual_value", &ActionProgress::manual_value)
        .Field("anchor", &ActionProgress::anchor);
  }

 private:
  void FollowPoint();
};

}  // namespace tw
