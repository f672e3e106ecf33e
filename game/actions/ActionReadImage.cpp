/*
 * The title comes from the slot's item but the picture from this action asset, so items sharing
 * the asset show the same image.
 */
#include "game/actions/ActionReadImage.h"

#include "game/actions/SlotAccess.h"
#include "game/content/ItemData.h"
#include "game/ui/ReadPanel.h"

namespace tw {

TW_REGISTER_ASSET(ActionReadImage)

void ActionReadImage::DoAction(PlayerCharacter*, ItemSlot* slot) const {
  const ItemData* item = slot_access::Item(slot);
  ReadPanel* panel = ReadPanel::Get(ReadPanel::kImagePanel);
  if (item && panel) panel->ShowPanel(item->title, image.ptr);
}

}  // namespace tw
