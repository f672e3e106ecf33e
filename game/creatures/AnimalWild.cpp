/*
 * Runs an animal's decisions each frame and passes them to its Character as move, attack and
 * escape orders. OnFrame advances the current state, and a slower check, UpdateSlow, looks for
 * threats while the animal wanders. A sighting goes through Alerted before ReactToThreat picks
 * attack or flight, whereas damage calls ReactToThreat directly. Both paths rely on DetectThreat
 * to store the target that HasThreat and GetThreat read. State changes go through ChangeState, so
 * state_timer measures time in the current state.
 */
#include "game/creatures/AnimalWild.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/creatures/Character.h"
#include "game/creatures/CreatureMath.h"
#include "game/creatures/CreatureView.h"
#include "game/player/PlayerCharacter.h"
#include "game/world/Destructible.h"
#include "game/world/Lure.h"
#include "game/world/Selectable.h"

namespace tw {

// After the Character (0), whose events it listens to.
TW_REGISTER_COMPONENT(AnimalWild, 5)

namespace {

using creature_math::FlatDistance;
using creature_math::kUp;

constexpr float kArrival = 0.11f;
constexpr float kDamageRange = 99.0f;  // a hurt animal looks all round this far for who did it

// A destructible of another team: none on either side counts as the same team.
bool OtherTeam(const Destructible* mine, const Destructible* theirs) {
  const GroupData* a = mine ? mine->team_group : nullptr;
  const GroupData* b = theirs ? theirs->team_group : nullptr;
  // The group pointers are compared, so an object with a group and one without are on different
  // teams.
  return a != b;
}

}  // namespace

// ---- orders -------------------------------------------------------------------------------------

void AnimalWild::ClearThreat() {
  // Both references are emptied before either is set, so at most one holds a target. HasThreat and
  // GetThreat look at the player first and depend on this.
  player_target.Reset();
  attack_target.Reset();
}

void AnimalWild::ChangeState(AnimalState new_state) {
  state = new_state;
  state_timer = 0.0f;
  // Any change of state restarts the approach to a lure from its widest circle.
  lure_interest = kLureInterest;
}

void AnimalWild::AttackTarget(PlayerCharacter* target) {
  if (!target) return;
  ChangeState(AnimalState::Attack);
  ClearThreat();
  player_target = target;
  // While this is set, OnFrame skips the time and distance tests that end a chase. A dead or
  // vanished target still ends it.
  force_action = true;
  if (Character* c = character.Get()) c->Attack(target);
}

void AnimalWild::AttackTarget(Destructible* target) {
  if (!target) return;
  ChangeState(AnimalState::Attack);
  ClearThreat();
  attack_target = target;
  force_action = true;
  if (Character* c = character.Get()) c->Attack(target);
}

void AnimalWild::EscapeTarget(PlayerCharacter* target) {
  if (!target) return;
  ChangeState(AnimalState::Escape);
  ClearThreat();
  player_target = target;
  force_action = true;
  if (Character* c = character.Get()) c->Escape(&target->object());
}

void AnimalWild::EscapeTarget(Destructible* target) {
  if (!target) return;
  ChangeState(AnimalState::Escape);
  ClearThreat();
  attack_target = target;
  force_action = true;
  if (Character* c = character.Get()) c->Escape(&target->object());
}

void AnimalWild::MoveToTarget(glm::vec3 pos, bool run) {
  // OnFrame recomputes is_running in every state but MoveTo, so the choice made here holds until
  // arrival.
  is_running = run;
  force_action = true;
  ChangeState(AnimalState::MoveTo);
  if (Character* c = character.Get()) {
    c->ClearTargets();
    c->MoveTo(pos);
  }
}

void AnimalWild::StopAction() {
  if (Character* c = character.Get()) c->Stop();
  is_running = false;
  force_action = false;
  // The timer restarts with the state, so a full wander_interval passes before the next stroll.
  ChangeState(AnimalState::Wander);
  ClearThreat();
}

// ---- queries ------------------------------------------------------------------------------------

bool AnimalWild::HasAttackBehavior() const {
  // PassiveDefense counts as an attacker here although UpdateSlow does not let it watch for
  // threats; it reacts through OnTakeDamage.
  return behavior == AnimalBehavior::PassiveDefense || behavior == AnimalBehavior::Aggressive ||
         behavior == AnimalBehavior::VeryAggressive;
}

bool AnimalWild::HasEscapeBehavior() const {
  return behavior == AnimalBehavior::Escape || behavior == AnimalBehavior::PassiveEscape;
}

// A dead player or a broken object threatens nobody.
bool AnimalWild::HasThreat() const {
  if (PlayerCharacter* p = player_target.Get()) return !p->IsDead();
  const Destructible* d = attack_target.Get();
  return d && !d->IsDead();
}

// Returns null when no target is set, so OnFrame tests HasThreat before it dereferences the
// result.
engine::Object* AnimalWild::GetThreat() const {
  if (PlayerCharacter* p = player_target.Get()) return &p->object();
  if (Destructible* d = attack_target.Get()) return &d->object();
  return nullptr;
}

bool AnimalWild::IsDead() const {
  const Character* c = character.Get();
  return state == AnimalState::Dead || (c && c->IsDead());
}

// ---- threats ------------------------------------------------------------------------------------

bool AnimalWild::DetectThreat(float range, bool anyside) {
  // Both scans share best, which shrinks with each accepted candidate, so the result is the
  // nearest across players and objects. With a range of 5, a player at 4 is taken first; prey at 3
  // then replaces them, but prey at 4 does not. If nothing qualifies, the previous target is left
  // as it was.
  const engine::Transform& t = transform();
  const glm::vec3 pos = t.GetPosition();
  const glm::vec3 forward = t.Forward();
  const float half_angle = detect_angle * 0.5f;
  float best = range;
  bool found = false;
  auto qualifies = [&](glm::vec3 other) {
    const float d = glm::distance(pos, other);
    if (d >= best) return false;
    const glm::vec3 dir = creature_math::SafeNormalize(other - pos);
    // Rounding can push the dot product just past 1, where acos would return NaN and the angle
    // test would fail.
    const float cosine = std::clamp(glm::dot(forward, dir), -1.0f, 1.0f);
    const float angle = glm::degrees(std::acos(cosine));
    // A detect_angle of 90 means 45 degrees to either side of forward. Inside detect_360_range, or
    // with anyside set, direction does not matter.
    if (!(angle < half_angle || anyside || d < detect_360_range)) return false;
    best = d;
    return true;
  };

  for (PlayerCharacter* player : PlayerCharacter::GetAll()) {
    if (!player || player->IsDead()) continue;
    if (qualifies(player->GetPosition())) {
      ClearThreat();
      player_target = player;
      found = true;
    }
  }

  const bool attacker = HasAttackBehavior();
  const bool fleer = HasEscapeBehavior();
  if (!attacker && !fleer) return found;
  const Selectable* self = selectable.Get();
  const Destructible* mine = destruct.Get();
  for (Selectable* s : Selectable::GetAllActive()) {
    if (!s || s == self) continue;
    Destructible* d = s->GetDestructible();
    if (attacker) {
      if (!d || d->IsDead()) continue;
      // Allies are prey whatever their team, while members of the Enemy group are prey when their
      // team differs.
      const bool prey = d->attack_group == AttackGroup::Ally ||
                        (d->attack_group == AttackGroup::Enemy && OtherTeam(mine, d));
      if (prey && qualifies(s->GetPosition())) {
        ClearThreat();
        attack_target = d;
        found = true;
      }
    } else {
      if (glm::distance(pos, s->GetPosition()) >= best) continue;  // before the component search
      const Character* other = s->GetComponent<Character>();
      // An animal that flees fears living characters of another team that are able to attack;
      // other objects are passed over.
      if (!other || !other->attack_enabled || other->IsDead()) continue;
      Destructible* theirs = other->GetDestructible();
      if (!theirs || !OtherTeam(mine, theirs)) continue;
      if (qualifies(s->GetPosition())) {
        ClearThreat();
        attack_target = theirs;
        found = true;
      }
    }
  }
  return found;
}

void AnimalWild::ReactToThreat() {
  if (!HasThreat()) return;
  Character* c = character.Get();
  if (HasAttackBehavior()) {
    ChangeState(AnimalState::Attack);
    if (c) {
      if (PlayerCharacter* p = player_target.Get())
        c->Attack(p);
      else
        c->Attack(attack_target.Get());
    }
  } else if (HasEscapeBehavior()) {
    ChangeState(AnimalState::Escape);
    if (c) c->Escape(GetThreat());
  }
}

// A lure in range draws the target: round the point halfway to it, then, as lure_interest halves
// with each new target, ever closer round the lure itself, so an undisturbed animal spirals in.
void AnimalWild::FindWanderTarget() {
  engine::Random& rand = creature_view::Rand();
  const float r = rand.Value() * wander_range;
  const float a = glm::radians(rand.Value() * 360.0f);
  const glm::vec3 around(std::cos(a), 0.0f, std::sin(a));
  // Measured from start_pos, not from the current position, so repeated strolls do not carry the
  // animal away from home.
  wander_target = start_pos + around * r;
  const glm::vec3 pos = transform().GetPosition();
  const Lure* lure = Lure::GetNearestInRange(pos);
  if (!lure) return;
  const glm::vec3 at = lure->GetPosition();
  // With a wander_range of 10, successive targets use interests 8, 4, 2, 1, 0.5 and 0.25. The
  // first two circle the midpoint at radii 8 and 4, the third circles the lure at 2, and the rest
  // at 1. The next halving gives 0.125, which resets the interest to 8.
  glm::vec3 centre = lure_interest < kLureNear ? at : (pos + at) * 0.5f;
  if (lure_interest >= kLureNear) centre.y = pos.y;
  // The inner max keeps the upper bound from falling below 1; std::clamp is undefined when its
  // bounds are reversed.
  wander_target = centre + around * std::clamp(lure_interest, 1.0f, std::max(1.0f, wander_range));
  lure_interest *= 0.5f;
  if (lure_interest <= kLureReset) lure_interest = kLureInterest;
}

// ---- events -------------------------------------------------------------------------------------

void AnimalWild::OnTakeDamage() {
  if (IsDead()) return;
  // An attacker may stand behind the animal or beyond detect_range, so this search ignores facing
  // and uses the wider range. The nearest candidate is chosen, which need not be the one that
  // struck.
  if (behavior != AnimalBehavior::None && DetectThreat(kDamageRange, true)) ReactToThreat();
  onDamaged.Invoke();
}

void AnimalWild::OnKill() {
  // The state is set before the event fires, so listeners already see IsDead return true.
  ChangeState(AnimalState::Dead);
  onDeath.Invoke();
}

// ---- every frame --------------------------------------------------------------------------------

void AnimalWild::OnFrame() {
  if (creature_view::GamePaused()) return;
  Character* c = character.Get();
  // Comes before the early return, so the animation is also updated for dead and inactive animals.
  ShowMotion();
  if (!c || IsDead() || !is_active || behavior == AnimalBehavior::None) return;

  const float dt = runtime().time.delta_time;
  state_timer += dt;
  if (state != AnimalState::MoveTo) is_running = state == AnimalState::Escape || state == AnimalState::Attack;
  c->move_speed = is_running ? run_speed : wander_speed;

  const glm::vec3 pos = transform().GetPosition();
  switch (state) {
    case AnimalState::Wander:
      if (state_timer > wander_interval) {
        // The random restart varies the pause: an interval of 10 gives 9 to 11 seconds, so animals
        // that start together drift out of step.
        state_timer = creature_view::Rand().Range(-1.0f, 1.0f);
        FindWanderTarget();
        c->ClearTargets();
        c->MoveTo(wander_target);
      }
      if (c->IsStuck()) c->Stop();
      break;
    case AnimalState::Alerted:
      // The threat may die or disappear during the reaction delay, and then the animal goes back
      // to wandering without acting.
      if (!HasThreat()) {
        c->Stop();
        ChangeState(AnimalState::Wander);
        return;
      }
      c->FaceTorward(GetThreat()->transform.GetPosition());
      if (state_timer > reaction_time) ReactToThreat();
      break;
    case AnimalState::Escape:
      if (!HasThreat()) {
        StopAction();
        return;
      }
      // Both conditions must hold. With the defaults, the animal runs for more than 10 seconds and
      // stops once the threat is over 5 units away.
      if (!force_action && state_timer > action_duration &&
          FlatDistance(GetThreat()->transform.GetPosition(), pos) > detect_range)
        StopAction();
      break;
    case AnimalState::Attack:
      if (!HasThreat()) {
        StopAction();
        return;
      }
      if (!force_action && behavior != AnimalBehavior::VeryAggressive && state_timer > action_duration) {
        const bool threat_far = glm::distance(GetThreat()->transform.GetPosition(), pos) > detect_range;
        // A chase also ends when it has led too far from start_pos, even with the target still
        // close.
        const bool home_far = glm::distance(start_pos, pos) > detect_range;
        if (threat_far || home_far) StopAction();
      }
      break;
    case AnimalState::MoveTo:
      if (c->HasReachedMoveTarget(kArrival)) StopAction();
      break;
    case AnimalState::Dead:
      break;
  }

  if (SlowUpdateDue(dt)) UpdateSlow();
}

void AnimalWild::UpdateSlow() {
  // Animals that are already fleeing, attacking or under a move order do not look for new threats
  // here, so a nearer one does not redirect them.
  if (state != AnimalState::Wander) return;
  const bool watchful = behavior == AnimalBehavior::Escape || behavior == AnimalBehavior::Aggressive ||
                        behavior == AnimalBehavior::VeryAggressive;
  if (!watchful || !DetectThreat(detect_range, false)) return;
  if (Character* c = character.Get()) c->Stop();
  ChangeState(AnimalState::Alerted);
}

// ---- lifecycle ----------------------------------------------------------------------------------

void AnimalWild::OnCreate() {
  // Has to come first, because the damage and death handlers are attached through destruct.
  FetchSiblings();
  if (Destructible* d = destruct.Get()) {
    d->onDamaged.Add(this, [this] { OnTakeDamage(); });
    d->onDeath.Add(this, [this] { OnKill(); });
  }
}

void AnimalWild::OnStart() { HookAnimations(); }

}  // namespace tw
