// Placing what an item stands for (the placing half of PlayerCharacterInventory), and the
// stand-ins for the player's crafting that it places with until PlayerCharacterCraft is built.
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/content/ConstructionData.h"
#include "game/content/ItemData.h"
#include "game/content/PlantData.h"
#include "game/core/PlayerCharacterData.h"
#include "game/core/PlayerData.h"
#include "game/core/TheAudio.h"
#include "game/core/UniqueID.h"
#include "game/inventory/InventoryData.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterInventory.h"
#include "game/ui/PlayerUI.h"
#include "game/world/Buildable.h"
#include "game/world/Construction.h"
#include "game/world/Plant.h"

namespace tw {

namespace {

constexpr const char* kBuildChannel = "craft";
constexpr float kSfxVolume = 0.8f;
constexpr float kPlaceAhead = 1.0f;  // what is placed from an item stands this far in front

}  // namespace

void PlayerCharacterInventory::BuildItem(int slot) { BuildItem(GetInventoryData(), slot); }

void PlayerCharacterInventory::BuildItem(InventoryData* inventory, int slot) {
  const InventoryItemData* stack = inventory ? inventory->GetItem(slot) : nullptr;
  const ItemData* item = stack ? stack->GetItem() : nullptr;
  if (!item || stack->quantity <= 0 || !character) return;
  const float durability = stack->durability;
  // The unit is spent only once something stands in the world for it.
  engine::Object* placed = nullptr;
  if (item->construction_data) {
    placed = PlaceConstructionAhead(item->construction_data);
    if (placed && item->HasDurability()) {
      const UniqueID* uid = placed->GetComponent<UniqueID>();
      PlayerData* pdata = PlayerData::Get();
      if (BuiltConstructionData* record = uid && pdata ? pdata->GetConstructed(uid->unique_id) : nullptr)
        record->durability = durability;
    }
  } else if (item->plant_data) {
    placed = SowPlantAhead(item->plant_data, 0);
  }
  // A creature carried as an item (character_data) is placed by the crafting's CraftCharacter
  // once creatures and crafting are built; until then it stays in the slot.
  if (placed) {
    inventory->RemoveItemAt(slot, 1);
    const Buildable* buildable = placed->GetComponent<Buildable>();
    if (TheAudio* audio = TheAudio::Get(); audio && buildable)
      audio->PlaySFX(kBuildChannel, buildable->build_audio.ptr, kSfxVolume);
  }
  CancelSelection();
}

// ---- stand-ins for PlayerCharacterCraft ---------------------------------------------------------

// A construction made straight from an item, as crafting's direct making without cost does.
engine::Object* PlayerCharacterInventory::PlaceConstructionAhead(const ConstructionData* data) {
  PlayerCharacter* player = character.Get();
  if (!player || !data) return nullptr;
  const glm::vec3 pos = player->GetPosition() + player->transform().Forward() * kPlaceAhead;
  Construction* built = Construction::Create(data, pos);
  if (!built) return nullptr;
  if (PlayerCharacterData* record = player->Data()) record->AddCraftCount(data->id, 1);
  return &built->object();
}

// The seed goes through placement, so the plant's own rules (its floor, obstacles) decide.
engine::Object* PlayerCharacterInventory::SowPlantAhead(const PlantData* data, int stage) {
  const PlayerCharacter* player = character.Get();
  if (!player) return nullptr;
  return SowPlantAt(data, player->GetPosition() + player->GetFacing() * kPlaceAhead, stage);
}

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
