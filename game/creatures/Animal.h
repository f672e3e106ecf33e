#pragma once
// What the wild and the farm animals share: the sibling components they drive, where they
// started, their timers, the animation hooks of their attack, hurt and death, and the switch that
// turns a wandering animal off far from the camera. Each behaviour keeps its own state machine.
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace tw::engine {
class Animator;
}  // namespace tw::engine

namespace tw {

class Character;
class Destructible;
class Selectable;

class Animal : public engine::Component {
 public:
  // ---- callbacks
  engine::Event<> onAttack;
  engine::Event<> onDamaged;
  engine::Event<> onDeath;

  // ---- found at creation and run-time state
  engine::Ref<Character> character;
  engine::Ref<Selectable> selectable;
  engine::Ref<Destructible> destruct;
  engine::Ref<engine::Animator> animator;
  glm::vec3 start_pos{0.0f};
  glm::vec3 wander_target{0.0f};
  bool is_running = false;
  bool is_active = true;
  float state_timer = 99.0f;
  float update_timer = 0.0f;

  bool IsActive() const { return is_active; }
  bool IsMoving() const;
  bool IsRunning() const { return IsMoving() && is_running; }
  const std::string& GetUID() const;

 protected:
  // Wandering (or dead): the state in which the animal switches off far from the camera.
  virtual bool IsIdleState() const = 0;
  virtual float ActiveRange() const = 0;
  // The siblings, the start point, a random heading and the character's attack start; the
  // destructible's events are the behaviour's own.
  void FetchSiblings();
  // Attack, hurt and death play "Attack", "Damaged" and "Death".
  void HookAnimations();
  // The controller runs while the game does, and shows the walk and the run.
  void ShowMotion();
  // Every 0.5 s (restarting at a jitter, so many animals spread their looks over frames).
  bool SlowUpdateDue(float dt);
  void OnPhysicsStep() override;
};

}  // namespace tw
