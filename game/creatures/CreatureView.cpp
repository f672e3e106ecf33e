/*
 * Gives the creature behaviours their random draws, their test of closeness to the camera's
 * target, and null-tolerant calls to an animator. The one thing that changes between calls is a
 * single generator shared by all callers, so what a creature draws depends on who drew before it.
 * Everything else is worked out afresh from the arguments, the game's pause state and the camera.
 */
#include "game/creatures/CreatureView.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/core/TheGame.h"
#include "game/creatures/Character.h"
#include "game/creatures/CreatureMath.h"
#include "game/world/Selectable.h"

namespace tw::creature_view {

namespace {

constexpr uint64_t kSeed = 0xc0ffee17;

engine::Random& Generator() {
  static engine::Random random(kSeed);
  return random;
}

// The initialiser registers the hook during static initialisation. Without the reseed, a second
// runtime in the same process would carry on mid-sequence.
const bool kInstalled = [] {
  engine::Runtime::AddShutdownHook([] { Generator().Seed(kSeed); });
  return true;
}();

}  // namespace

engine::Random& Rand() { return Generator(); }

bool GamePaused() {
  const TheGame* game = TheGame::Get();
  return game && game->IsPaused();
}

bool CameraWithin(glm::vec3 pos, float range) {
  const std::optional<glm::vec3> cam = Selectable::CameraTarget();
  return !cam || glm::distance(*cam, pos) < range;
}

void EnableAnimator(engine::Animator* animator, const Selectable* select) {
  if (!animator) return;
  const bool on = !GamePaused() && (!select || select->AreScriptsActive());
  if (animator->IsEnabled() != on) animator->SetEnabled(on);
}

void Trigger(engine::Animator* animator, const std::string& name) {
  if (animator) animator->SetTrigger(name);
}

void SetBool(engine::Animator* animator, const std::string& name, bool value) {
  if (animator) animator->SetBool(name, value);
}

bool UpdateActive(bool was_active, bool wandering, Character* character, float detect_range) {
  if (!wandering || !character) return true;
  constexpr float kMinActiveRange = 20.0f;
  // A detect_range of 5 gives max(10, 20) = 20, and one of 15 gives 30.
  const bool active = CameraWithin(character->GetPosition(), std::max(2.0f * detect_range, kMinActiveRange));
  // Stops on the change from on to off, so later calls while it stays off issue no further order.
  if (was_active && !active && character->IsTryMoving()) character->Stop();
  return active;
}

void SetMoveBools(engine::Animator* animator, bool moving, bool running) {
  SetBool(animator, "Move", moving);
  SetBool(animator, "Run", running);
}

glm::vec3 WanderPoint(glm::vec3 start, float range) {
  engine::Random& rand = Rand();
  // Uniform in distance, not in area: half the points fall within half the range, so spots gather
  // near start.
  const float r = rand.Value() * range;
  const float a = glm::radians(rand.Value() * 360.0f);
  return start + glm::vec3(std::cos(a), 0.0f, std::sin(a)) * r;
}

void TurnRandomly(Character* character) {
  if (!character) return;
  engine::Transform& t = character->transform();
  t.SetRotation(glm::angleAxis(glm::radians(Rand().Range(0.0f, 360.0f)), creature_math::kUp));
  // Read after SetRotation, so that facing matches the new heading.
  character->facing = creature_math::SafeNormalize(creature_math::Flat(t.Forward()));
}

}  // namespace tw::creature_view
