/*
 * Turns a placed object back into an inventory item. DoAction handles constructions and passes
 * everything else to TakeCharacter; both find the item through take_item_data, ask for an
 * inventory valid for one unit, add it under the object's uid and then destroy the object. If no
 * item or inventory is found, the object stays in the world.
 */
#include "game/actions/ActionTake.h"

#include "game/actions/SlotAccess.h"
#include "game/content/ConstructionData.h"
#include "game/content/ItemData.h"
#include "game/content/CharacterData.h"
#include "game/core/BuiltConstructionData.h"
#include "game/creatures/Character.h"
#include "game/world/Construction.h"
#include "game/world/Selectable.h"

namespace tw {

TW_REGISTER_ASSET(ActionTake)

void ActionTake::DoAction(PlayerCharacter* character, Selectable* select) const {
  PlayerCharacterInventory* items = slot_access::Items(character);
  const Construction* construction = select ? select->GetComponent<Construction>() : nullptr;
  if (!construction) return TakeCharacter(items, select);
  const ConstructionData* data = construction ? construction->data : nullptr;
  const ItemData* item = data ? data->take_item_data : nullptr;
  InventoryData* inventory = items && item ? items->GetValidInventory(item, 1) : nullptr;
  if (!inventory) return;
  const BuiltConstructionData* record = construction->SaveData();
  // Wear comes from the saved record when there is one; otherwise the item gets the durability set
  // in its data.
  const float durability = record ? record->durability : item->durability;
  // Added before the object is destroyed, since its uid is still needed here.
  inventory->AddItem(item->id, 1, durability, select->GetUID());
  select->Destroy(0.0f);
}

// A tamed animal or a pet goes back into the bag whole, under its own uid.
void ActionTake::TakeCharacter(PlayerCharacterInventory* items, Selectable* select) {
  const Character* creature = select ? select->GetComponent<Character>() : nullptr;
  const CharacterData* data = creature ? creature->data : nullptr;
  const ItemData* item = data ? data->take_item_data : nullptr;
  InventoryData* inventory = items && item ? items->GetValidInventory(item, 1) : nullptr;
  // A non-null inventory implies that creature was found, so IsDead can be called on it.
  if (!inventory || creature->IsDead()) return;
  inventory->AddItem(item->id, 1, item->durability, select->GetUID());
  select->Destroy(0.0f);
}

}  // namespace tw
