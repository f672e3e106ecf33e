#include "game/creatures/CreatureView.h"

#include <optional>

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "game/core/TheGame.h"
#include "game/world/Selectable.h"

namespace tw::creature_view {

bool CameraWithin(glm::vec3 pos, float range) {
  const std::optional<glm::vec3> cam = Selectable::CameraTarget();
  return !cam || glm::distance(*cam, pos) < range;
}

void EnableAnimator(engine::Animator* animator, const Selectable* select) {
  if (!animator) return;
  const TheGame* game = TheGame::Get();
  const bool on = !(game && game->IsPaused()) && (!select || select->AreScriptsActive());
  if (animator->IsEnabled() != on) animator->SetEnabled(on);
}

void Trigger(engine::Animator* animator, const std::string& name) {
  if (animator) animator->SetTrigger(name);
}

void SetBool(engine::Animator* animator, const std::string& name, bool value) {
  if (animator) animator->SetBool(name, value);
}

}  // namespace tw::creature_view
