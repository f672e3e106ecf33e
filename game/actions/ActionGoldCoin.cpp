/*
 * Converts the cell's whole stack into gold on the character's save record, one gold for each
 * unit, then shows the coin effect at the character.
 */
#include "game/actions/ActionGoldCoin.h"

#include "game/actions/SlotAccess.h"
#include "game/core/PlayerCharacterData.h"
#include "game/fx/ItemTakeFX.h"
#include "game/player/PlayerCharacter.h"
#include "game/content/ItemData.h"

namespace tw {

TW_REGISTER_ASSET(ActionGoldCoin)

void ActionGoldCoin::DoAction(PlayerCharacter* character, ItemSlot* slot) const {
  InventoryData* inventory = slot_access::Inventory(slot);
  const InventoryItemData* stack = slot_access::Stack(slot);
  // Without a save record to count them into, the coins stay coins.
  PlayerCharacterData* data = character ? character->Data() : nullptr;
  if (!stack || stack->quantity < 1 || !data) return;
  // Amount and item are read before the removal changes the stack. For 30 coins, gold of 100
  // becomes 130.
  const int quantity = stack->quantity;
  const ItemData* coin = ItemData::Get(stack->item_id);
  inventory->RemoveItemAt(slot->index, quantity);
  data->gold += quantity;
  ItemTakeFX::DoCoinTakeFX(character->GetPosition(), coin, character->player_id);
}

}  // namespace tw
