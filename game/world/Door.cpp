/*
 * Turns uses of the selectable into door state: Toggle decides whether the state may change, and
 * Apply carries it to the collider and the animator.
 */
#include "game/world/Door.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/world/Selectable.h"

namespace tw {

TW_REGISTER_COMPONENT(Door, 0)

void Door::OnStart() {
  select = GetComponent<Selectable>();
  animator = object().GetComponentInChildren<engine::Animator>(true);
  collide = object().GetComponentInChildren<engine::Collider>(true);
  if (Selectable* s = select.Get()) s->onUse.Add(*this, [this](PlayerCharacter*) { Toggle(); });
  Apply();
}

bool Door::Toggle() {
  // Only shutting can be refused; the state then stays as it was.
  if (opened && IsBlocked()) return false;
  opened = !opened;
  Apply();
  return true;
}

void Door::Apply() {
  // Refresh runs only when the trigger flag really changes.
  if (engine::Collider* c = collide.Get(); c && c->is_trigger != opened) {
    c->is_trigger = opened;
    c->Refresh();
  }
  if (engine::Animator* a = animator.Get()) a->SetBool(kOpenParameter, opened);
}

bool Door::IsBlocked() const {
  const engine::Collider* c = collide.Get();
  if (!c) return false;
  const engine::Bounds box = c->GetBounds();
  if (box.IsEmpty()) return false;
  // The query takes half extents, so a box 2 wide passes 1. Colliders without a rigid body and the
  // door's own parts don't block.
  for (const engine::Collider* other : engine::Physics::OverlapBox(box.Center(), box.Size() * 0.5f))
    if (other->GetAttachedRigidbody() && !other->object().transform.IsChildOf(transform())) return true;
  return false;
}

std::string Door::GetTooltipInfo() const { return opened ? "Open" : "Shut"; }

}  // namespace tw
