#include "game/actions/ActionSleep.h"

#include "engine/physics/BoxCollider.h"
#include "game/player/PlayerCharacter.h"
#include "game/world/Construction.h"
#include "game/world/Selectable.h"

namespace tw {

TW_REGISTER_ASSET(ActionSleep)

namespace {

constexpr float kFootMargin = 0.25f;  // from the foot end of the bed's box to the sleeper's feet

// On the bed, not beside it: the feet on top of its box at its foot end (+Z), the body facing
// that end, so the lying pose lays the head at the pillow (-Z). A bed without a box is slept
// in where the sleeper stands.
void LieOn(PlayerCharacter& sleeper, const Construction& bed) {
  const auto* box = bed.GetComponent<engine::BoxCollider>();
  if (!box) return;
  const engine::Transform& t = bed.transform();
  const glm::vec3 feet = box->center + glm::vec3(0.0f, box->size.y * 0.5f, box->size.z * 0.5f - kFootMargin);
  sleeper.StopMove();
  sleeper.transform().SetPosition(t.TransformPoint(feet));
  sleeper.transform().SetRotation(t.GetRotation());
  glm::vec3 along = t.TransformDirection({0.0f, 0.0f, 1.0f});
  along.y = 0.0f;
  sleeper.FaceTorward(sleeper.transform().GetPosition() + along);
}

}  // namespace

void ActionSleep::DoAction(PlayerCharacter* character, Selectable* select) const {
  Construction* bed = select ? select->GetComponent<Construction>() : nullptr;
  if (!character || !bed || character->IsSleeping()) return;
  LieOn(*character, *bed);
  character->Sleep(this, &bed->object());
}

}  // namespace tw
