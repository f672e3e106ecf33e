/*
 * Reduces a merge action to one test: does the other party belong to merge_target? The
 * two-argument calls pick the nearest such selectable and hand it to the three-argument overloads,
 * whose DoAction does nothing until a derived action overrides it.
 */
#include "game/content/MAction.h"

#include "game/content/ItemData.h"
#include "game/player/PlayerCharacter.h"
#include "game/ui/ItemSlot.h"
#include "game/world/Selectable.h"

namespace tw {

TW_REGISTER_ASSET(MAction)

namespace {

constexpr float kTargetRange = 999.0f;

// A character that is gone stands nowhere, so nothing is near it.
bool Stands(const PlayerCharacter* character) { return character && character->IsAlive(); }

}  // namespace

Selectable* MAction::NearestTarget(const PlayerCharacter* character) const {
  return Stands(character) ? Selectable::GetNearestGroup(merge_target, character->GetPosition(), kTargetRange)
                           : nullptr;
}

void MAction::DoAction(PlayerCharacter* character, ItemSlot* slot) const {
  if (Selectable* select = NearestTarget(character)) DoAction(character, slot, select);
}

bool MAction::CanDoAction(PlayerCharacter* character, ItemSlot* slot) const {
  Selectable* select = NearestTarget(character);
  // Only the nearest target counts: when it is out of use range, a farther one is not tried. A
  // found target also proves character is not null.
  if (!select || !select->IsInUseRange(character->GetPosition())) return false;
  return CanDoAction(character, slot, select);
}

void MAction::DoAction(PlayerCharacter*, ItemSlot*, ItemSlot*) const {}
void MAction::DoAction(PlayerCharacter*, ItemSlot*, Selectable*) const {}

// An empty cell, like a null one, yields no item and so no merge.
bool MAction::CanDoAction(PlayerCharacter*, ItemSlot*, ItemSlot* slot_other) const {
  const ItemData* item = slot_other ? slot_other->GetItem() : nullptr;
  return item && item->HasGroup(merge_target);
}

bool MAction::CanDoAction(PlayerCharacter*, ItemSlot*, Selectable* select) const {
  return select && select->HasGroup(merge_target);
}

}  // namespace tw
