/*
 * Mounting is offered for a living AnimalRide and carried out by the character's RideAnimal.
 */
#include "game/actions/ActionRide.h"

#include "game/creatures/AnimalRide.h"
#include "game/player/PlayerCharacter.h"
#include "game/world/Selectable.h"

namespace tw {

TW_REGISTER_ASSET(ActionRide)

bool ActionRide::CanDoAction(PlayerCharacter*, Selectable* select) const {
  const AnimalRide* mount = select ? select->GetComponent<AnimalRide>() : nullptr;
  return mount && !mount->IsDead();
}

void ActionRide::DoAction(PlayerCharacter* character, Selectable* select) const {
  AnimalRide* mount = select ? select->GetComponent<AnimalRide>() : nullptr;
  // The mount is tested again because DoAction does not rely on CanDoAction having been called,
  // and a dead one must not be ridden.
  if (!character || !mount || mount->IsDead()) return;
  character->RideAnimal(engine::Ref<AnimalRide>(mount));
}

}  // namespace tw
