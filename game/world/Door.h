#pragma once
// A door: each use of its selectable opens or shuts it. Open, its collider is a trigger, so
// bodies pass; shut, it is solid again. The animator's bool "Open" swings the leaf. A door does
// not shut on a body standing in its way (it stays open), rather than closing a solid box over
// it. Its state is not saved: every load finds the doors shut.
#include <string>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace tw::engine {
class Animator;
class Collider;
}  // namespace tw::engine

namespace tw {

class PlayerCharacter;
class Selectable;

class Door : public engine::Component {
 public:
  static constexpr const char* kOpenParameter = "Open";

  // ---- found at start
  engine::Ref<Selectable> select;
  engine::Ref<engine::Animator> animator;  // on the object or below it
  engine::Ref<engine::Collider> collide;   // the first on the object or below it

  bool opened = false;

  // Opens a shut door, shuts an open one unless a body stands in the doorway. Whether it did.
  bool Toggle();
  bool IsOpen() const { return opened; }
  // Some body (the player, a creature: anything with a rigid body) overlaps the door's
  // collider (a trigger while open).
  bool IsBlocked() const;

  // Its line in the hover tooltip.
  std::string GetTooltipInfo() const;

  void OnStart() override;

  template <class F>
  static void Describe(F&) {}

 private:
  void Apply();
};

}  // namespace tw
