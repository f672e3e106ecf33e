/*
 * The action is available on an object with a Storage component, and DoAction hands that component
 * the character who opens it.
 */
#include "game/actions/ActionStorage.h"

#include "game/world/Selectable.h"
#include "game/world/Storage.h"

namespace tw {

TW_REGISTER_ASSET(ActionStorage)

bool ActionStorage::CanDoAction(PlayerCharacter*, Selectable* select) const {
  return select && select->GetComponent<Storage>();
}

void ActionStorage::DoAction(PlayerCharacter* character, Selectable* select) const {
  if (Storage* storage = select ? select->GetComponent<Storage>() : nullptr) storage->OpenStorage(character);
}

}  // namespace tw
