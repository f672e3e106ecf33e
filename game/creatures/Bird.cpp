/*
 * Cycles a bird between sitting, flying off and landing, with a short alert when a threat comes
 * near. OnFrame moves between the states on timers and on arrival at target_pos, while FlyAway,
 * StopFly and Land set up each new state. Each of them keeps the visible model, the colliders and
 * the state in step, so a change of state should go through them. OnDeath enters Dead, from which
 * OnFrame makes no further change.
 */
#include "game/creatures/Bird.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/creatures/Character.h"
#include "game/creatures/CreatureMath.h"
#include "game/creatures/CreatureView.h"
#include "game/player/PhysicsTool.h"
#include "game/player/PlayerCharacter.h"
#include "game/world/Destructible.h"
#include "game/world/Selectable.h"

namespace tw {

// After the Character (0), whose body it steers.
TW_REGISTER_COMPONENT(Bird, 5)

namespace {

using creature_math::kUp;

constexpr float kArrival = 0.11f;
constexpr float kSlowInterval = 0.5f;
constexpr float kSlowJitter = 0.02f;

bool OtherTeam(const Destructible* mine, const Destructible* theirs) {
  return (mine ? mine->team_group : nullptr) != (theirs ? theirs->team_group : nullptr);
}

}  // namespace

// ---- places -------------------------------------------------------------------------------------

glm::vec3 Bird::FindFlyPosition(glm::vec3 pos, float radius) const {
  engine::Random& rand = creature_view::Rand();
  // The two axes are drawn separately, so the area is a square: a radius of 10 can reach about 14
  // units away at a corner.
  glm::vec3 p = pos + glm::vec3(rand.Range(-radius, radius), 0.0f, rand.Range(-radius, radius));
  // Height is taken from start_pos, so repeated flights do not climb higher and higher.
  p.y = start_pos.y + kFlyHeight;
  return p;
}

bool Bird::FindGroundPosition(glm::vec3 pos, float radius, glm::vec3& ground) const {
  engine::Random& rand = creature_view::Rand();
  const glm::vec3 p = pos + glm::vec3(rand.Range(-radius, radius), 0.0f, rand.Range(-radius, radius));
  const Character* c = character.Get();
  // Without a Character to name its ground layers, every layer is searched.
  const engine::LayerMask mask = c ? c->ground_layer : engine::LayerMask::All();
  return PhysicsTool::FindGroundPosition(p, kGroundSearch, mask, ground);
}

// ---- flights ------------------------------------------------------------------------------------

void Bird::ShowModels(bool sitting, bool flying) {
  // SetActive is called just when the model's state differs. Passing false for both hides the
  // bird, as OnFrame does at the end of a climb.
  if (engine::Object* o = sit_model.Get(); o && o->IsActiveSelf() != sitting) o->SetActive(sitting);
  if (engine::Object* o = fly_model.Get(); o && o->IsActiveSelf() != flying) o->SetActive(flying);
}

void Bird::SetCollidersEnabled(bool enabled) {
  for (auto& c : colliders)
    if (c) c->SetEnabled(enabled);
}

void Bird::HeadFor(glm::vec3 pos) {
  if (Character* c = character.Get()) {
    c->ClearTargets();
    c->MoveTo(pos);
  }
}

void Bird::StopFly() {
  // Reset before the search, so a failed landing waits another full fly_duration instead of
  // searching again every frame.
  state_timer = 0.0f;
  glm::vec3 ground;
  // Nowhere to land: it keeps flying and tries again after its next flight.
  if (!FindGroundPosition(start_pos, wander_radius, ground)) return;
  state = BirdState::FlyDown;
  target_pos = ground;
  ShowModels(false, true);
  HeadFor(target_pos);
  // Colliders stay off for the whole flight and come back in Land.
  SetCollidersEnabled(false);
}

void Bird::FlyAway() {
  state_timer = 0.0f;
  target_pos = FindFlyPosition(transform().GetPosition(), wander_radius);
  state = BirdState::Fly;
  ShowModels(false, true);
  HeadFor(target_pos);
  SetCollidersEnabled(false);
}

void Bird::Land() {
  // The random offset makes each rest up to a second shorter or longer than sit_duration.
  state_timer = creature_view::Rand().Range(-1.0f, 1.0f);
  state = BirdState::Sit;
  ShowModels(true, false);
  SetCollidersEnabled(true);
}

void Bird::StopMoving() {
  target_pos = transform().GetPosition();
  // Zeroing the timer makes reaction_time count from the moment of the sighting, not from the
  // landing.
  state_timer = 0.0f;
  if (Character* c = character.Get()) c->Stop();
}

// ---- threats ------------------------------------------------------------------------------------

bool Bird::SeesThreat() const {
  // Stops at the first threat found rather than the nearest, because FlyAway picks its target
  // without regard to where the threat is.
  const engine::Transform& t = transform();
  const glm::vec3 pos = t.GetPosition();
  for (PlayerCharacter* player : PlayerCharacter::GetAll()) {
    if (!player || player->IsDead()) continue;
    const glm::vec3 to = player->GetPosition() - pos;
    const float d = glm::length(to);
    if (d >= detect_range) continue;
    const float cosine = std::clamp(glm::dot(t.Forward(), creature_math::SafeNormalize(to)), -1.0f, 1.0f);
    // Players must be inside the view cone or within detect_360_range. A detect_angle of 180
    // covers 90 degrees to either side.
    if (glm::degrees(std::acos(cosine)) < detect_angle * 0.5f || d < detect_360_range) return true;
  }
  const Character* self = character.Get();
  const Selectable* own = self ? self->GetSelectable() : nullptr;
  for (Selectable* s : Selectable::GetAllActive()) {
    if (!s || s == own || glm::distance(s->GetPosition(), pos) >= detect_range) continue;
    const Character* other = s->GetComponent<Character>();
    // Other characters frighten the bird from any direction, with no angle test, provided they are
    // alive, can attack and belong to another team.
    if (other && other->attack_enabled && !other->IsDead() && OtherTeam(destruct.Get(), other->GetDestructible()))
      return true;
  }
  return false;
}

// ---- every frame --------------------------------------------------------------------------------

void Bird::OnFrame() {
  if (creature_view::GamePaused()) return;
  const float dt = runtime().time.delta_time;
  state_timer += dt;
  const glm::vec3 pos = transform().GetPosition();
  switch (state) {
    case BirdState::Sit:
      if (state_timer > sit_duration) FlyAway();
      break;
    case BirdState::Alerted:
      if (state_timer > reaction_time) FlyAway();
      break;
    case BirdState::Fly:
      // Up there the bird has left the view.
      if (const engine::Object* fly = fly_model.Get(); fly && fly->IsActiveSelf() && glm::distance(pos, target_pos) < kArrival)
        ShowModels(false, false);
      // Flight time runs from FlyAway, not from arrival, so a short fly_duration can call the bird
      // down before it reaches its target and is hidden.
      if (state_timer > fly_duration) StopFly();
      break;
    case BirdState::FlyDown:
      if (glm::distance(pos, target_pos) < kArrival) Land();
      break;
    case BirdState::Dead:
      // Leaves the function, not just the switch, so a dead bird skips the threat check below.
      return;
  }
  update_timer += dt;
  if (update_timer > kSlowInterval) {
    // The small random restart puts checks roughly 0.48 to 0.52 seconds apart, so birds do not all
    // scan in the same frame.
    update_timer = creature_view::Rand().Range(-kSlowJitter, kSlowJitter);
    // Threats matter to a sitting bird alone; one that is alerted or in the air is already leaving
    // or away.
    if (state == BirdState::Sit && SeesThreat()) {
      state = BirdState::Alerted;
      StopMoving();
    }
  }
}

// ---- lifecycle ----------------------------------------------------------------------------------

void Bird::OnDeath() {
  if (Character* c = character.Get()) c->Stop();
  state = BirdState::Dead;
  state_timer = 0.0f;
  // Death is played on the sitting model's animator, so that model is shown first, even if the
  // bird was hit in flight or hidden.
  ShowModels(true, false);
  if (engine::Object* o = sit_model.Get())
    if (engine::Animator* anim = o->GetComponentInChildren<engine::Animator>(true)) anim->SetTrigger("Death");
}

void Bird::OnCreate() {
  engine::Object& self = object();
  character = self.GetComponent<Character>();
  destruct = self.GetComponent<Destructible>();
  colliders.clear();
  for (engine::Collider* c : self.GetComponentsInChildren<engine::Collider>(true)) colliders.emplace_back(c);
  start_pos = target_pos = transform().GetPosition();
  if (Destructible* d = destruct.Get()) d->onDeath.Add(this, [this] { OnDeath(); });
  state_timer = 99.0f;
  update_timer = creature_view::Rand().Range(-1.0f, 1.0f);
  creature_view::TurnRandomly(character.Get());
}

void Bird::OnStart() {
  // Spawned or placed, it starts from where it stands now.
  start_pos = target_pos = transform().GetPosition();
  // The first act is a landing, with ground sought around start_pos, so start_pos must be
  // refreshed before this call.
  StopFly();
}

}  // namespace tw
