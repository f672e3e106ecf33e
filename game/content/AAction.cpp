/*
 * Gives automatic actions their defaults: doing nothing, and being allowed for any character and
 * target.
 */
#include "game/content/AAction.h"

namespace tw {

TW_REGISTER_ASSET(AAction)

void AAction::DoAction(PlayerCharacter*, Selectable*) const {}
bool AAction::CanDoAction(PlayerCharacter*, Selectable*) const { return true; }

}  // namespace tw
