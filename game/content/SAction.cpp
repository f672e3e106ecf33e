/*
 * Gives every action defaults that do nothing, allow everything and show the plain title, so a
 * derived action overrides only what it handles.
 */
#include "game/content/SAction.h"

#include "game/content/AAction.h"
#include "game/content/MAction.h"

namespace tw {

TW_REGISTER_ASSET(SAction)

void SAction::DoAction(PlayerCharacter*, Selectable*) const {}
void SAction::DoAction(PlayerCharacter*, ItemSlot*) const {}
bool SAction::CanDoAction(PlayerCharacter*, Selectable*) const { return true; }
bool SAction::CanDoAction(PlayerCharacter*, ItemSlot*) const { return true; }
std::string SAction::GetTitle(PlayerCharacter*, ItemSlot*) const { return title; }

// The cast also accepts classes derived further from AAction.
bool SAction::IsAuto() const { return dynamic_cast<const AAction*>(this) != nullptr; }
bool SAction::IsMerge() const { return dynamic_cast<const MAction*>(this) != nullptr; }

}  // namespace tw
