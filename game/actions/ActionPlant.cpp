#include "game/actions/ActionPlant.h"

#include "game/actions/FarmingAccess.h"
#include "game/actions/SlotAccess.h"
#include "game/actions/SlotUnit.h"
#include "game/content/ItemData.h"
#include "game/core/TheAudio.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterCraft.h"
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

// The seed goes into placement; it and the energy are spent once the plant stands, so a
// cancelled placement costs nothing.
void ActionPlant::DoAction(PlayerCharacter* character, ItemSlot* slot) const {
  const ItemData* item = slot_access::Item(slot);
  PlayerCharacterCraft* craft = character ? character->Crafting() : nullptr;
  if (!craft || !item || !item->plant_data) return;
  const SlotUnit unit(slot, item);
  engine::Ref<PlayerCharacter> sower(character);
  const float spent = energy;
  craft->CraftPlantBuildMode(item->plant_data, 0, false, [unit, sower, spent](Buildable*) {
    farming::SpendEnergy(sower.Get(), spent);
    float durability = 0.0f;
    unit.Take(sower.Get(), durability);
  });
  if (TheAudio* audio = TheAudio::Get(); audio && item->craft_sound)
    audio->PlaySFX(kCraftChannel, item->craft_sound.ptr, kCraftVolume);
}

// A row's tile is chosen already: the seed is sown there at once, and paid for when it stands.
bool ActionPlant::SowAt(PlayerCharacter* character, ItemSlot* slot, glm::vec3 pos) const {
  const ItemData* item = slot_access::Item(slot);
  InventoryData* inventory = slot_access::Inventory(slot);
  PlayerCharacterInventory* sower = character ? character->Inventory() : nullptr;
  if (!sower || !item || !item->plant_data || !inventory) return false;
  if (!sower->SowPlantAt(item->plant_data, pos, 0)) return false;  // nowhere to sow: the seed stays
  if (TheAudio* audio = TheAudio::Get(); audio && item->craft_sound)
    audio->PlaySFX(kCraftChannel, item->craft_sound.ptr, kCraftVolume);
  farming::SpendEnergy(character, energy);
  inventory->RemoveItemAt(slot->index, 1);
  return true;
}

}  // namespace tw
