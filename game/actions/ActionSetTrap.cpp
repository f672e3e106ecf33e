/*
 * Arms a trap through Trap::Activate. DoAction does not test IsActive itself, so here only
 * CanDoAction keeps an armed trap from being activated again.
 */
#include "game/actions/ActionSetTrap.h"

#include "game/world/Selectable.h"
#include "game/world/Trap.h"

namespace tw {

TW_REGISTER_ASSET(ActionSetTrap)

bool ActionSetTrap::CanDoAction(PlayerCharacter*, Selectable* select) const {
  const Trap* trap = select ? select->GetComponent<Trap>() : nullptr;
  return trap && !trap->IsActive();
}

void ActionSetTrap::DoAction(PlayerCharacter*, Selectable* select) const {
  if (Trap* trap = select ? select->GetComponent<Trap>() : nullptr) trap->Activate();
}

}  // namespace tw
