/*
 * Looks the item up by id at each call, keeping no pointer.
 */
#include "game/inventory/InventoryItemData.h"

#include "game/content/ItemData.h"

namespace tw {

const ItemData* InventoryItemData::GetItem() const { return ItemData::Get(item_id); }

}  // namespace tw
