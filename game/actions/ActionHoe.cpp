#include "game/actions/ActionHoe.h"

#include "game/actions/SlotAccess.h"
#include "game/player/PlayerCharacterHoe.h"
#include "game/ui/EquipSlotUI.h"

namespace tw {

TW_REGISTER_ASSET(ActionHoe)

bool ActionHoe::CanDoAction(PlayerCharacter*, ItemSlot* slot) const {
  return dynamic_cast<const EquipSlotUI*>(slot) != nullptr;
}

void ActionHoe::DoAction(PlayerCharacter* character, ItemSlot* slot) const {
  const auto* worn = dynamic_cast<const EquipSlotUI*>(slot);
  PlayerCharacterHoe* hoe = character ? character->GetComponent<PlayerCharacterHoe>() : nullptr;
  // A refused hoeing (too tired, no hoe in hand, busy) does not wear the tool.
  if (!worn || !hoe || !hoe->HoeGround(character->GetPosition() + character->GetFacing() * hoe_range)) return;
  if (InventoryData* equip = character->GetEquipData())
    equip->AddItemDurability(static_cast<int>(worn->equip_slot), -1.0f);
}

}  // namespace tw
