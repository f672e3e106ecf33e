/*
 * Two overloads fill the same text panel: one from a world object's ReadObject, the other from the
 * item data in a slot.
 */
#include "game/actions/ActionRead.h"

#include "game/actions/SlotAccess.h"
#include "game/content/ItemData.h"
#include "game/ui/ReadPanel.h"
#include "game/world/ReadObject.h"
#include "game/world/Selectable.h"

namespace tw {

TW_REGISTER_ASSET(ActionRead)

void ActionRead::DoAction(PlayerCharacter*, Selectable* select) const {
  const ReadObject* read = select ? select->GetComponent<ReadObject>() : nullptr;
  ReadPanel* panel = ReadPanel::Get(ReadPanel::kTextPanel);
  // An object without a ReadObject, or a missing panel, makes this a silent no-op.
  if (read && panel) panel->ShowPanel(read->title, read->text);
}

void ActionRead::DoAction(PlayerCharacter*, ItemSlot* slot) const {
  const ItemData* item = slot_access::Item(slot);
  ReadPanel* panel = ReadPanel::Get(ReadPanel::kTextPanel);
  if (item && panel) panel->ShowPanel(item->title, item->desc);
}

}  // namespace tw
