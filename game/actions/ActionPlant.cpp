#include "game/actions/ActionPlant.h"

#include "game/actions/FarmingAccess.h"
#include "game/actions/SlotAccess.h"
#include "game/content/ItemData.h"
#include "game/core/TheAudio.h"
#include "game/player/PlayerCharacterInventoryHooks.h"

namespace tw {

TW_REGISTER_ASSET(ActionPlant)

namespace {
constexpr const char* kCraftChannel = "craft";
constexpr float kCraftVolume = 0.8f;
}  // namespace

bool ActionPlant::CanDoAction(PlayerCharacter* character, ItemSlot* slot) const {
  const ItemData* item = slot_access::Item(slot);
  return item && item->plant_data && farming::Energy(character) >= energy;
}

void ActionPlant::DoAction(PlayerCharacter* character, ItemSlot* slot) const {
  const ItemData* item = slot_access::Item(slot);
  InventoryData* inventory = slot_access::Inventory(slot);
  auto& craft_plant = PlayerCharacterInventoryHooks::Get().craft_plant;
  if (!character || !item || !item->plant_data || !inventory || !craft_plant) return;
  if (!craft_plant(*character, item->plant_data, 0)) return;  // nowhere to sow: the seed stays
  if (TheAudio* audio = TheAudio::Get(); audio && item->craft_sound)
    audio->PlaySFX(kCraftChannel, item->craft_sound.ptr, kCraftVolume);
  farming::SpendEnergy(character, energy);
  inventory->RemoveItemAt(slot->index, 1);
}

}  // namespace tw
