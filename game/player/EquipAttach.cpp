/*
 * Finds the character an attachment belongs to by searching up from its object at creation.
 */
#include "game/player/EquipAttach.h"

#include "engine/core/Object.h"
#include "game/player/PlayerCharacter.h"

namespace tw {

TW_REGISTER_COMPONENT(EquipAttach, 0)

void EquipAttach::OnCreate() {
  character = engine::Ref<PlayerCharacter>(object().GetComponentInParent<PlayerCharacter>());
}

}  // namespace tw
