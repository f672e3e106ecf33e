#pragma once
// A trap laid on the ground: a creature that steps on it while it is armed springs it and its
// Destructible takes the trap's damage. A trap armed less than two seconds ago, or still being
// placed, springs for nobody. A sprung trap shows triggered_model until the set-trap action
// arms it again. Its state is not saved: every load finds it armed.
#include <string>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace tw::engine {
class Object;
}  // namespace tw::engine

namespace tw {

class Buildable;
class Character;

class Trap : public engine::Component {
 public:
  static constexpr float kArmDelay = 2.0f;  // real seconds after arming before it can spring

  // ---- designer fields
  int damage = 50;
  engine::Ref<engine::Object> active_model;     // shown while armed
  engine::Ref<engine::Object> triggered_model;  // shown once sprung

  // ---- found at start, and state
  engine::Ref<Buildable> buildable;  // may be absent
  bool triggered = false;
  float trigger_timer = 0.0f;  // real seconds since armed or made

  // Springs on the creature, when the trap can spring now: its Destructible takes the damage.
  void Trigger(Character* creature);
  // Arms a sprung trap again.
  void Activate();
  bool IsActive() const { return !triggered; }
  bool IsGhost() const;

  // Its line in the hover tooltip.
  std::string GetTooltipInfo() const;

  void OnStart() override;
  void OnFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;

  template <class F>
  static void Describe(F& f) {
    f.Field("damage", &Trap::damage, {0, 1000000})
        .Field("active_model", &Trap::active_model)
        .Field("triggered_model", &Trap::triggered_model);
  }

 private:
  void ShowModels();
};

}  // namespace tw
