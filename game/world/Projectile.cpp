/*
 * Moves a missile by its own arithmetic each frame, and ends the flight from whichever comes
 * first, the timer in OnFrame or an accepted touch in OnTriggerEnter.
 */
#include "game/world/Projectile.h"

#include <glm/geometric.hpp>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/core/TheAudio.h"
#include "game/core/TheGame.h"
#include "game/world/Destructible.h"

namespace tw {

TW_REGISTER_COMPONENT(Projectile, 0)

namespace {
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
}  // namespace

void Projectile::OnStart() {
  if (TheAudio* audio = TheAudio::Get(); audio && shoot_sound)
    audio->PlaySFX(kSoundChannel, shoot_sound.ptr, kSoundVolume, true);
}

void Projectile::OnFrame() {
  // A pause holds the timer as well as the movement.
  if (const TheGame* game = TheGame::Get(); game && game->IsPaused()) return;
  const float dt = engine::DeltaTime();
  engine::Transform& t = transform();
  t.SetPosition(t.GetPosition() + dir * speed * dt);
  // Not renormalised: the path bends down and speeds up a little, as a thrown thing does.
  dir -= kUp * gravity * dt;
  // A direction of almost no length can't be normalised, so the last rotation stays.
  if (glm::length(dir) > 1e-5f) t.SetRotation(engine::Transform::LookRotation(glm::normalize(dir), kUp));
  timer += dt;
  if (timer > duration) runtime().Destroy(object());
}

void Projectile::OnTriggerEnter(engine::Collider& other) {
  // One missile deals its damage at most once, even when it touches several colliders.
  if (hit_ || IsDestroying()) return;
  Destructible* target = other.object().GetComponentInParent<Destructible>();
  // Leaves hit_ unset, so the missile can still hurt a later target.
  if (!target || target->attack_melee_only || target->IsDead()) return;
  hit_ = true;
  target->TakeDamage(damage);
  runtime().Destroy(object());
}

}  // namespace tw
