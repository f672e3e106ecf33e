/*
 * Adds up the bonuses that reach a point. Each aura stays in one shared list from creation to
 * destruction, and GetTotal filters that list anew on each call by state, type and distance.
 */
#include "game/world/BonusAura.h"

#include <glm/geometric.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace tw {

TW_REGISTER_COMPONENT(BonusAura, 0)

namespace {
const bool kInstalled = [] {
  engine::Runtime::AddShutdownHook([] { BonusAura::aura_list.Clear(); });
  return true;
}();
}  // namespace

glm::vec3 BonusAura::GetPosition() const { return transform().GetPosition(); }

bool BonusAura::Reaches(glm::vec3 pos) const { return glm::distance(GetPosition(), pos) < range; }

float BonusAura::GetTotal(BonusType type, glm::vec3 pos) {
  float total = 0.0f;
  // IsOn must come before the type test, since it also makes sure that effect is set.
  for (const BonusAura* aura : aura_list.Raw())
    if (aura && aura->IsOn() && aura->effect->type == type && aura->Reaches(pos)) total += aura->effect->value;
  return total;
}

void BonusAura::OnCreate() { aura_list.Add(this, list_slot_); }

void BonusAura::OnDestroy() { aura_list.Remove(list_slot_); }

}  // namespace tw
