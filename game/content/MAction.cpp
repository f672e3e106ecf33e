#include "game/content/MAction.h"

namespace tw {

TW_REGISTER_ASSET(MAction)

void MAction::DoAction(PlayerCharacter* character, ItemSlot* slot) const {
  if (!rules.nearest_with_group) return;
  if (Selectable* select = rules.nearest_with_group(character, merge_target)) DoAction(character, slot, select);
}

bool MAction::CanDoAction(PlayerCharacter* character, ItemSlot* slot) const {
  if (!rules.nearest_with_group || !rules.in_use_range) return false;
  Selectable* select = rules.nearest_with_group(character, merge_target);
  if (!select || !rules.in_use_range(select, character)) return false;
  return CanDoAction(character, slot, select);
}

void MAction::DoAction(PlayerCharacter*, ItemSlot*, ItemSlot*) const {}
void MAction::DoAction(PlayerCharacter*, ItemSlot*, Selectable*) const {}

bool MAction::CanDoAction(PlayerCharacter*, ItemSlot*, ItemSlot* slot_other) const {
  return slot_other && rules.slot_item_has_group && rules.slot_item_has_group(slot_other, merge_target);
}

bool MAction::CanDoAction(PlayerCharacter*, ItemSlot*, Selectable* select) const {
  return select && rules.selectable_has_group && rules.selectable_has_group(select, merge_target);
}

}  // namespace tw
