#pragma once
// An arrow or other missile in flight. The shooter makes it from its ammunition's template,
// facing the target, and sets its direction and damage; it flies on a ballistic path (its
// direction sinks by gravity every second), hurts the first destructible it touches that takes
// ranged hits, and disappears on that hit or after duration seconds. Terrain, melee-only
// objects and anything without hit points are passed through. Its collider is a trigger.
#include <glm/vec3.hpp>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "game/content/ContentMedia.h"

namespace tw {

class Projectile : public engine::Component {
 public:
  static constexpr const char* kSoundChannel = "projectile";
  static constexpr float kSoundVolume = 0.8f;

  // ---- designer fields
  int damage = 1;  // the shooter's weapon damage replaces it
  float speed = 10.0f;
  float duration = 10.0f;  // seconds of flight
  float gravity = 0.2f;    // downward change of the direction per second
  AudioClipMedia shoot_sound;

  // ---- set by the shooter, and the flight
  glm::vec3 dir{0.0f, 0.0f, 1.0f};  // unit length at launch
  float timer = 0.0f;

  void OnStart() override;
  void OnFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;

  template <class F>
  static void Describe(F& f) {
    f.Field("damage", &Projectile::damage)
        .Field("speed", &Projectile::speed)
        .Field("duration", &Projectile::duration)
        .Field("gravity", &Projectile::gravity)
        .Field("shoot_sound", &Projectile::shoot_sound);
  }

 private:
  bool hit_ = false;
};

}  // namespace tw
