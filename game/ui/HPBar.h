#pragma once
// The health bar over a hurt world object, made by its Destructible as a child of the object.
// It shows the object's hit points as a fraction of its maximum, only while the object is
// hurt, and goes away with the object's death. It is drawn on a canvas of its own at the
// object's point of the world, so it faces the camera and keeps its size at any distance.
#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"

namespace tw {

class Destructible;

class HPBar : public engine::Component {
 public:
  // Below this the object counts as hurt and the bar shows.
  static constexpr float kFullFill = 0.999f;

  engine::Ref<engine::UIImage> fill;     // a horizontally filled image
  engine::Ref<Destructible> target;      // set by its owner
  engine::Ref<engine::UIGroup> canvas_group;  // found under it at creation
  // Pinned over the bar's world position (designer set; optional).
  engine::Ref<engine::UIRect> anchor;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("fill", &HPBar::fill).Field("anchor", &HPBar::anchor);
  }

 private:
  void FollowPoint();
};

}  // namespace tw
