// Placing what an item stands for (the placing half of PlayerCharacterInventory): the player's
// crafting makes it at once, without its recipe's cost.
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/content/ConstructionData.h"
#include "game/content/ItemData.h"
#include "game/content/PlantData.h"
#include "game/core/PlayerData.h"
#include "game/core/TheAudio.h"
#include "game/inventory/InventoryData.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterCraft.h"
#include "game/player/PlayerCharacterInventory.h"
#include "game/ui/PlayerUI.h"
#include "game/world/Buildable.h"
#include "game/world/Construction.h"
#include "game/world/Plant.h"

namespace tw {

namespace {

constexpr const char* kBuildChannel = "craft";
constexpr float kSfxVolume = 0.8f;

}  // namespace

void PlayerCharacterInventory::BuildItem(int slot) { BuildItem(GetInventoryData(), slot); }

void PlayerCharacterInventory::BuildItem(InventoryData* inventory, int slot) {
  const InventoryItemData* stack = inventory ? inventory->GetItem(slot) : nullptr;
  const ItemData* item = stack ? stack->GetItem() : nullptr;
  PlayerCharacter* player = character.Get();
  if (!item || stack->quantity <= 0 || !player) return;
  PlayerCharacterCraft* craft = player->Crafting();
  const float durability = stack->durability;
  // The unit is spent only once something stands in the world for it.
  const Buildable* placed = nullptr;
  if (!craft) {
    // A body that cannot craft places nothing.
  } else if (item->construction_data) {
    Construction* built = craft->CraftConstruction(item->construction_data, false);
    placed = built ? built->GetBuildable() : nullptr;
    BuiltConstructionData* record = built ? built->SaveData() : nullptr;
    if (record && item->HasDurability()) record->durability = durability;
  } else if (item->plant_data) {
    Plant* sown = craft->CraftPlant(item->plant_data, 0, false);
    placed = sown ? sown->GetBuildable() : nullptr;
  } else if (item->character_data) {
    engine::Object* made = craft->CraftCharacter(item->character_data, false);
    placed = made ? made->GetComponent<Buildable>() : nullptr;
    // A creature without placement is still made; its unit is spent all the same.
    if (made && !placed) inventory->RemoveItemAt(slot, 1);
  }
  if (placed) {
    inventory->RemoveItemAt(slot, 1);
    if (TheAudio* audio = TheAudio::Get(); audio && placed->build_audio)
      audio->PlaySFX(kBuildChannel, placed->build_audio.ptr, kSfxVolume);
  }
  CancelSelection();
}

// The seed goes through placement at the point, so the plant's own rules (its floor, obstacles)
// decide; counted as crafted, as the crafting's plants are.
engine::Object* PlayerCharacterInventory::SowPlantAt(const PlantData* data, glm::vec3 pos, int stage) {
  PlayerCharacter* player = character.Get();
  if (!player || !data) return nullptr;
  Plant* plant = Plant::CreateBuildMode(data, pos, stage);
  if (!plant) return nullptr;
  Buildable* build = plant->GetBuildable();
  build->StartBuild(player);
  build->SetBuildPositionTemporary(pos);
  if (const std::string why = build->WhyNotBuild(); !why.empty()) {
    // Refused out loud: a seed that silently stays in the hand looks like a broken button.
    PlayerUI::Notice(player->player_id, "Cannot sow here: " + why);
    runtime().Destroy(plant->object());
    return nullptr;
  }
  build->FinishBuild();
  if (PlayerCharacterData* record = player->Data()) record->AddCraftCount(data->id, 1);
  return &plant->object();
}

}  // namespace tw
