/*
 * Poses the model, then its optional side parts, from attach points each frame, all sized from one
 * scale saved at creation; losing the main point ends the model.
 */
#include "game/player/EquipItem.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/player/EquipAttach.h"

namespace tw {

TW_REGISTER_COMPONENT(EquipItem, EquipItem::kExecutionOrder)

namespace {

void Follow(engine::Transform& part, const EquipAttach& point, glm::vec3 start_scale) {
  const engine::Transform& at = point.transform();
  part.SetPositionAndRotation(at.GetPosition(), at.GetRotation());
  // Built from the saved scale, not the current one, or a point scale of 2 would double the model
  // every frame.
  part.SetLocalScale(start_scale * point.scale);
}

}  // namespace

PlayerCharacter* EquipItem::GetCharacter() const { return target ? target->GetCharacter() : nullptr; }

void EquipItem::OnCreate() { start_scale = transform().GetLocalScale(); }

void EquipItem::OnFrame() {
  if (!target) {
    if (!object().IsDestroying()) runtime().Destroy(object());
    return;
  }
  Follow(transform(), *target, start_scale);
  if (child_right && target_right) Follow(child_right->transform, *target_right, start_scale);
  if (child_left && target_left) Follow(child_left->transform, *target_left, start_scale);
}

}  // namespace tw
