#pragma once
// A trap laid on the ground: a creature that steps on it while it is armed springs it and its
// Destructible takes the trap's damage. A trap armed less than two seconds ago, or still being
// placed, springs for nobody. A sprung trap shows triggered_model until the set-trap action
// arms it again, loads and nights included: the save keeps it sprung ("<uid>_triggered").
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
class UniqueID;

class Trap : public engine::Component {
 public:
  static constexpr float kArmDelay = 2.0f;  // real seconds after arming before it can spring
  static constexpr const char* kTriggeredSuffix = "_triggered";

  // ---- designer fields
  int damage = 50;
  engine::Ref<engine::Object> active_model;     // shown while armed
  engine::Ref<engine::Object> triggered_model;  // shown once sprung

  // ---- found at start, and state
  engine::Ref<Buildable> buildable;  // may be absent
  engine::Ref<UniqueID> unique_id;   // may be absent: such a trap is armed at every load
  bool triggered = false;
  float trigger_timer = 0.0f;  // real seconds since armed or made

  // Springs on the creature, when the trap can spring now: its Destructible takes the damage.
  void Trigger(Character* creature);
  // Arms a sprung trap again.
  void Activate();
  bool IsActive() const { return !triggered; }
  bool IsGhost() const;
  // The save's key of its sprung state; empty without a uid.
  std::string GetTriggeredUID() const;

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
  void SaveState();
};

}  // namespace tw
