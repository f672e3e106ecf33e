#include "game/actions/ActionPlant.h"

#include "game/actions/FarmingAccess.h"
#include "game/actions/SlotAccess.h"
#include "game/content/ItemData.h"
#include "game/core/TheAudio.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterInventory.h"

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
  // Sown at once in front of the player until the crafting's placement (CraftPlantBuildMode) is
  // built; see PlayerCharacterInventory::SowPlantAhead.
  Sow(character, slot, nullptr);
}

bool ActionPlant::SowAt(PlayerCharacter* character, ItemSlot* slot, glm::vec3 pos) const {
  return Sow(character, slot, &pos);
}

bool ActionPlant::Sow(PlayerCharacter* character, ItemSlot* slot, const glm::vec3* at) const {
  const ItemData* item = slot_access::Item(slot);
  InventoryData* inventory = slot_access::Inventory(slot);
  PlayerCharacterInventory* sower = character ? character->Inventory() : nullptr;
  if (!sower || !item || !item->plant_data || !inventory) return false;
  const engine::Object* sown =
      at ? sower->SowPlantAt(item->plant_data, *at, 0) : sower->SowPlantAhead(item->plant_data, 0);
  if (!sown) return false;  // nowhere to sow: the seed stays
  if (TheAudio* audio = TheAudio::Get(); audio && item->craft_sound)
    audio->PlaySFX(kCraftChannel, item->craft_sound.ptr, kCraftVolume);
  farming::SpendEnergy(character, energy);
  inventory->RemoveItemAt(slot->index, 1);
  return true;
}

}  // namespace tw
