/*
 * Holds the plumbing a concrete animal builds on. FetchSiblings must run first, since the other
 * methods read the references it fills. The character's attack is passed on as the animal's own
 * onAttack, which HookAnimations turns into an animator trigger. OnPhysicsStep keeps is_active up
 * to date, and ShowMotion reads it.
 */
#include "game/creatures/Animal.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/creatures/Character.h"
#include "game/creatures/CreatureView.h"
#include "game/world/Buildable.h"
#include "game/world/Destructible.h"
#include "game/world/Selectable.h"

namespace tw {

namespace {

constexpr float kSlowInterval = 0.5f;
constexpr float kSlowJitter = 0.02f;

}  // namespace

bool Animal::IsMoving() const {
  const Character* c = character.Get();
  return c && c->IsMoving();
}

// Returned by reference, so the fallback is a static string that outlives the call.
const std::string& Animal::GetUID() const {
  static const std::string kNone;
  const Character* c = character.Get();
  return c ? c->GetUID() : kNone;
}

void Animal::FetchSiblings() {
  engine::Object& self = object();
  character = self.GetComponent<Character>();
  selectable = self.GetComponent<Selectable>();
  destruct = self.GetComponent<Destructible>();
  animator = self.GetComponentInChildren<engine::Animator>(true);
  start_pos = transform().GetPosition();
  if (Character* c = character.Get()) c->onAttack.Add(this, [this] { onAttack.Invoke(); });
  // A ghost placed by the player starts from where it was put down.
  if (Buildable* build = self.GetComponent<Buildable>())
    build->onBuild.Add(this, [this] { start_pos = transform().GetPosition(); });
  // Above the default wander interval of 10, so a wanderer picks its first target without waiting.
  state_timer = 99.0f;
  update_timer = creature_view::Rand().Range(-1.0f, 1.0f);
  creature_view::TurnRandomly(character.Get());
}

void Animal::HookAnimations() {
  onAttack.Add(this, [this] { creature_view::Trigger(animator.Get(), "Attack"); });
  onDamaged.Add(this, [this] { creature_view::Trigger(animator.Get(), "Damaged"); });
  onDeath.Add(this, [this] { creature_view::Trigger(animator.Get(), "Death"); });
}

void Animal::ShowMotion() {
  engine::Animator* anim = animator.Get();
  creature_view::EnableAnimator(anim, selectable.Get());
  // A switched-off animal shows neither walk nor run, even if its character still reports
  // movement.
  creature_view::SetMoveBools(anim, is_active && IsMoving(), is_active && IsRunning());
}

bool Animal::SlowUpdateDue(float dt) {
  update_timer += dt;
  if (update_timer <= kSlowInterval) return false;
  // From -0.02 to 0.02, so the next look comes about 0.48 to 0.52 s later.
  update_timer = creature_view::Rand().Range(-kSlowJitter, kSlowJitter);
  return true;
}

void Animal::OnPhysicsStep() {
  if (creature_view::GamePaused()) return;
  is_active = creature_view::UpdateActive(is_active, IsIdleState(), character.Get(), ActiveRange());
}

}  // namespace tw
