#include "game/player/PlayerCharacterAnim.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Object.h"
#include "game/core/TheGame.h"
#include "game/player/EquipItem.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterCombat.h"
#include "game/player/PlayerCharacterCraft.h"
#include "game/player/PlayerCharacterInventory.h"

namespace tw {

// After the character (-20), whose state of the frame it shows.
TW_REGISTER_COMPONENT(PlayerCharacterAnim, 0)

namespace {

// The signed angle from facing to move around the up axis, as (sin, cos); standing still reads
// as straight ahead.
glm::vec2 SideOfMove(glm::vec3 facing, glm::vec3 move) {
  const glm::vec2 f(facing.x, facing.z);
  const glm::vec2 m(move.x, move.z);
  if (glm::length(f) < 1e-4f || glm::length(m) < 1e-4f) return {0.0f, 1.0f};
  // Around +Y, turning from +Z towards +X is positive.
  const float angle = std::atan2(f.y * m.x - f.x * m.y, glm::dot(f, m));
  return {std::sin(angle), std::cos(angle)};
}

}  // namespace

void PlayerCharacterAnim::OnCreate() {
  character = engine::Ref<PlayerCharacter>(GetComponent<PlayerCharacter>());
  animator = engine::Ref<engine::Animator>(object().GetComponentInChildren<engine::Animator>(true));
  if (!animator) SetEnabled(false);
}

void PlayerCharacterAnim::OnStart() {
  PlayerCharacter* body = character.Get();
  if (!body) return;
  body->onTriggerAnim.Add(this, [this](const std::string& anim, float) { Fire(anim); });
  if (PlayerCharacterInventory* items = body->Inventory()) items->onTakeItem.Add(this, [this](Item*) { Fire(take_anim); });
  if (PlayerCharacterCraft* craft = body->Crafting()) craft->onBuild.Add(this, [this](Buildable*) { Fire(build_anim); });
  if (PlayerCharacterCombat* combat = body->Combat()) {
    combat->onAttack.Add(this, [this](Destructible*, bool ranged) { Fire(AttackName(ranged)); });
    combat->onDamaged.Add(this, [this] { Fire(damaged_anim); });
    combat->onDeath.Add(this, [this] { Fire(death_anim); });
  }
}

// A held weapon's model may name its own swing or shot.
std::string PlayerCharacterAnim::AttackName(bool ranged) const {
  const PlayerCharacter* body = character.Get();
  const PlayerCharacterInventory* items = body ? body->Inventory() : nullptr;
  const EquipItem* model = items ? items->GetEquippedWeaponMesh() : nullptr;
  const std::string* own = model ? (ranged ? &model->attack_ranged_anim : &model->attack_melee_anim) : nullptr;
  return own && !own->empty() ? *own : attack_anim;
}

void PlayerCharacterAnim::Fire(const std::string& name) {
  if (engine::Animator* anim = animator.Get(); anim && !name.empty()) anim->SetTrigger(name);
}

void PlayerCharacterAnim::OnFrame() {
  engine::Animator* anim = animator.Get();
  PlayerCharacter* body = character.Get();
  if (!anim || !body) return;
  const TheGame* game = TheGame::Get();
  const bool frozen = game && game->IsPausedByPlayer();
  if (anim->IsEnabled() == frozen) anim->SetEnabled(!frozen);
  if (frozen) return;
  const bool gameplay_pause = game && game->IsPausedByGameplay();
  anim->SetBool(move_anim, !gameplay_pause && body->IsMoving());
  const PlayerCharacterCraft* craft = body->Crafting();
  anim->SetBool(craft_anim, !gameplay_pause && craft && craft->IsCrafting());
  anim->SetBool(sleep_anim, body->IsSleeping());
  anim->SetBool(fish_anim, body->IsFishing());
  anim->SetBool(ride_anim, body->IsRiding());
  // The fall is a pose held while dead as well as a trigger: a figure must not get back up under
  // the game-over panel.
  const PlayerCharacterCombat* combat = body->Combat();
  anim->SetBool(death_anim, combat && combat->IsDead());
  const glm::vec2 side = SideOfMove(body->GetFacing(), body->GetMove());
  anim->SetFloat(move_side_x, side.x);
  anim->SetFloat(move_side_z, side.y);
}

}  // namespace tw
