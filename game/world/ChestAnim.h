#pragma once
// The lid of a chest, open while the storage panel shows the chest's inventory (the panel of
// the inventory under the chest's uid) and shut otherwise, turning smoothly between the two.
// The lid's object turns about its own origin, so the lid is set on a hinge at its back edge.
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace tw::engine {
class Object;
}  // namespace tw::engine

namespace tw {

class Selectable;

class ChestAnim : public engine::Component {
 public:
  static constexpr float kOpenAngle = -90.0f;  // degrees about the hinge's x axis
  static constexpr float kTurnSpeed = 10.0f;   // of the spherical interpolation, per second

  engine::Ref<engine::Object> chest_lid;
  engine::Ref<engine::Object> chest_lid_outline;  // the outline's copy of the lid, optional

  // ---- found at start
  glm::quat start_rot{1.0f, 0.0f, 0.0f, 0.0f};  // the lid's local rotation
  engine::Ref<Selectable> select;

  // The chest's inventory is shown in a visible panel.
  bool IsOpen() const;

  void OnStart() override;
  void OnFrame() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("chest_lid", &ChestAnim::chest_lid).Field("chest_lid_outline", &ChestAnim::chest_lid_outline);
  }
};

}  // namespace tw
