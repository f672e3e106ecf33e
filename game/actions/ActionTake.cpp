#include "game/actions/ActionTake.h"

#include "game/actions/SlotAccess.h"
#include "game/content/ConstructionData.h"
#include "game/content/ItemData.h"
#include "game/core/BuiltConstructionData.h"
#include "game/world/Construction.h"
#include "game/world/Selectable.h"

namespace tw {

TW_REGISTER_ASSET(ActionTake)

// Tamed animals and pets are taken the same way once creatures are in the world.
void ActionTake::DoAction(PlayerCharacter* character, Selectable* select) const {
  PlayerCharacterInventory* items = slot_access::Items(character);
  const Construction* construction = select ? select->GetComponent<Construction>() : nullptr;
  const ConstructionData* data = construction ? construction->data : nullptr;
  const ItemData* item = data ? data->take_item_data : nullptr;
  InventoryData* inventory = items && item ? items->GetValidInventory(item, 1) : nullptr;
  if (!inventory) return;
  const BuiltConstructionData* record = construction->SaveData();
  const float durability = record ? record->durability : item->durability;
  inventory->AddItem(item->id, 1, durability, select->GetUID());
  select->Destroy(0.0f);
}

}  // namespace tw
