// The player as the world's items, constructions and placement reach it, and those world
// objects as the player's inventory reaches them: this library sits above the world, so it
// fills both sides' slots when it loads.
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/content/ConstructionData.h"
#include "game/content/PlantData.h"
#include "game/core/PlayerCharacterData.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterInventory.h"
#include "game/player/PlayerCharacterInventoryHooks.h"
#include "game/world/Buildable.h"
#include "game/world/Construction.h"
#include "game/world/Item.h"
#include "game/world/Plant.h"
#include "game/world/WorldObjectHooks.h"

namespace tw {

namespace {

constexpr float kConstructionAhead = 1.0f;  // a construction made from an item stands this far in front

void InstallWorldSide() {
  WorldObjectHooks& world = WorldObjectHooks::Get();
  world.character_body = [](PlayerCharacter* c) -> engine::Component* { return c; };
  world.character_player_id = [](PlayerCharacter* c) { return c ? c->player_id : 0; };
  world.character_facing = [](PlayerCharacter* c) { return c ? c->GetFacing() : glm::vec3(0.0f, 0.0f, 1.0f); };
  world.character_collider_center = [](PlayerCharacter* c) { return c ? c->GetColliderCenter() : glm::vec3(0.0f); };
  world.is_character = [](const engine::Object& o) { return o.GetComponentInParent<PlayerCharacter>() != nullptr; };
  world.take_item = [](PlayerCharacter* c, Item& item) {
    if (PlayerCharacterInventory* inventory = c ? c->Inventory() : nullptr) inventory->TakeItem(&item);
  };
  world.can_take_item = [](PlayerCharacter* c, const ItemData* item, int quantity) {
    const PlayerCharacterInventory* inventory = c ? c->Inventory() : nullptr;
    return inventory && inventory->CanTakeItem(item, quantity);
  };
  world.gain_item = [](PlayerCharacter* c, const ItemData* item, int quantity, glm::vec3 from) {
    if (PlayerCharacterInventory* inventory = c ? c->Inventory() : nullptr) inventory->GainItem(item, quantity, from);
  };
}

void InstallInventorySide() {
  PlayerCharacterInventoryHooks& inv = PlayerCharacterInventoryHooks::Get();
  inv.item_object = [](Item& item) { return &item.object(); };
  // An item already on its way out can no longer be picked up, even within the frame it goes.
  inv.object_item = [](engine::Object& o) -> Item* {
    Item* item = o.GetComponent<Item>();
    return item && !item->IsRemoved() ? item : nullptr;
  };
  inv.item_data = [](Item& item) { return item.data; };
  inv.item_quantity = [](Item& item) { return item.quantity; };
  inv.item_uid = [](Item& item) { return item.GetUID(); };
  inv.take_item = [](Item& item) { item.TakeItem(); };
  inv.create_item = [](const ItemData* data, glm::vec3 pos, int quantity) { return Item::Create(data, pos, quantity); };
  inv.create_item_as = [](const ItemData* data, glm::vec3 pos, int quantity, float durability, const std::string& uid) {
    return Item::Create(data, pos, quantity, durability, uid);
  };
  // Until the player's crafting lands: a finished construction in front of the player, counted
  // as crafted, as its direct making without cost does.
  inv.craft_construction = [](PlayerCharacter& player, const ConstructionData* data) -> engine::Object* {
    const glm::vec3 pos = player.GetPosition() + player.transform().Forward() * kConstructionAhead;
    Construction* built = Construction::Create(data, pos);
    if (!built) return nullptr;
    if (PlayerCharacterData* record = player.Data()) record->AddCraftCount(data->id, 1);
    return &built->object();
  };
  // Until then a seed is sown on the grid cell in front of the player, where its placement rules
  // allow it (on tilled soil for the bundled crops); elsewhere nothing is sown.
  inv.craft_plant = [](PlayerCharacter& player, const PlantData* data, int stage) -> engine::Object* {
    const glm::vec3 pos = player.GetPosition() + player.GetFacing() * kConstructionAhead;
    Plant* plant = Plant::CreateBuildMode(data, pos, stage);
    if (!plant) return nullptr;
    Buildable* build = plant->GetBuildable();
    build->StartBuild(&player);
    build->SetBuildPositionTemporary(pos);
    if (!build->CheckIfCanBuild()) {
      player.runtime().Destroy(plant->object());
      return nullptr;
    }
    build->FinishBuild();
    if (PlayerCharacterData* record = player.Data()) record->AddCraftCount(data->id, 1);
    return &plant->object();
  };
  inv.build_audio = [](engine::Object& placed) -> std::shared_ptr<const engine::AudioClip> {
    const Buildable* buildable = placed.GetComponent<Buildable>();
    return buildable ? buildable->build_audio.ptr : nullptr;
  };
}

const bool kInstalled = [] {
  InstallWorldSide();
  InstallInventorySide();
  return true;
}();

}  // namespace

}  // namespace tw
