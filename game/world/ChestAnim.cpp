/*
 * Each frame turns the lid and its outline copy a step toward the open or the shut pose. Both
 * poses derive from the lid's rotation recorded in OnStart, which therefore has to run before the
 * first frame.
 */
#include "game/world/ChestAnim.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/ui/ItemSlotPanel.h"
#include "game/world/Selectable.h"

namespace tw {

TW_REGISTER_COMPONENT(ChestAnim, 0)

void ChestAnim::OnStart() {
  select = GetComponent<Selectable>();
  if (engine::Object* lid = chest_lid.Get()) start_rot = lid->transform.GetLocalRotation();
}

bool ChestAnim::IsOpen() const {
  const Selectable* s = select.Get();
  const std::string uid = s ? s->GetUID() : std::string();
  if (uid.empty()) return false;
  const ItemSlotPanel* panel = ItemSlotPanel::Get(uid);
  return panel && panel->IsVisible();
}

void ChestAnim::OnFrame() {
  static const glm::quat kOpen = glm::quat(glm::radians(glm::vec3(kOpenAngle, 0.0f, 0.0f)));
  const glm::quat target = IsOpen() ? kOpen * start_rot : start_rot;
  // At 10 per second a 0.02 s frame covers 0.2 of the remaining turn. The cap makes a frame of 0.1
  // s or longer land on the target instead of passing it.
  const float t = std::min(1.0f, kTurnSpeed * runtime().time.delta_time);
  for (engine::Object* lid : {chest_lid.Get(), chest_lid_outline.Get()})
    if (lid) lid->transform.SetLocalRotation(glm::slerp(lid->transform.GetLocalRotation(), target, t));
}

}  // namespace tw
