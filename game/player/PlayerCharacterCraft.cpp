/*
 * Runs one timed piece of work at a time, held in current_crafting and craft_timer, and turns it
 * into a made object once its duration has passed. StartCraftingOrBuilding sends a construction or
 * plant to build mode and other recipes to StartCrafting; OnFrame then advances the timer, cancels
 * on movement and calls CompleteCrafting. That ends in CompleteBuilding for work on the current
 * preview, otherwise in CraftCraftable, which picks the method for the recipe's kind. Payment
 * comes only at that end, so a cancelled craft has cost nothing.
 */
#include "game/player/PlayerCharacterCraft.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/content/AssetData.h"
#include "game/content/AttributeType.h"
#include "game/content/CharacterData.h"
#include "game/content/ConstructionData.h"
#include "game/content/CraftData.h"
#include "game/content/ItemData.h"
#include "game/content/PlantData.h"
#include "game/controls/PlayerControls.h"
#include "game/core/PlayerCharacterData.h"
#include "game/core/TheAudio.h"
#include "game/core/TheGame.h"
#include "game/inventory/InventoryData.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterAttribute.h"
#include "game/player/PlayerCharacterInventory.h"
#include "game/ui/ActionProgress.h"
#include "game/ui/PlayerUI.h"
#include "game/world/Buildable.h"
#include "game/world/Construction.h"
#include "game/world/CraftStation.h"
#include "game/world/Item.h"
#include "game/world/Plant.h"

namespace tw {

// After the body (-20), whose walk it watches, and before placement (-10), so a preview it drops
// is gone before it would follow the pointer; before the interface (0), so the pause button
// that pauses the game also ends a preview on the same frame.
TW_REGISTER_COMPONENT(PlayerCharacterCraft, -18)

namespace {

constexpr const char* kCraftChannel = "craft";
constexpr float kCraftVolume = 0.8f;

float Energy(const PlayerCharacter* player) {
  const PlayerCharacterAttribute* attributes = player ? player->Attributes() : nullptr;
  return attributes ? attributes->GetAttributeValue(AttributeType::Energy) : 0.0f;
}

}  // namespace

// ---- lifecycle ----------------------------------------------------------------------------------

void PlayerCharacterCraft::OnCreate() { character = GetComponent<PlayerCharacter>(); }

void PlayerCharacterCraft::OnStart() {
  const PlayerCharacter* player = character.Get();
  if (PlayerUI* hud = player ? PlayerUI::Get(player->player_id) : nullptr)
    hud->onCancelSelection.Add(*this, [this] { CancelBuilding(); });
}

void PlayerCharacterCraft::OnFrame() {
  PlayerCharacter* player = character.Get();
  const TheGame* game = TheGame::Get();
  // Both timers stand still while the game is paused or the player is dead, so a craft picks up at
  // the time it had reached.
  if ((game && game->IsPaused()) || !player || player->IsDead()) return;

  const float dt = engine::DeltaTime();
  build_timer += dt;
  craft_timer += dt;

  if (const PlayerControls* controls = PlayerControls::Get(player->player_id);
      controls && (controls->press_ui_cancel || controls->press_pause))
    CancelBuilding();

  // Movement is tested before completion, so a step on the very frame the time runs out still
  // loses the craft, and the preview with it. A walk to a clicked spot sets no current_crafting
  // and passes through here untouched.
  if (IsCrafting() && player->IsMoving()) CancelCrafting();
  if (IsCrafting() && craft_timer > current_crafting->craft_duration) CompleteCrafting();
}

// ---- queries ------------------------------------------------------------------------------------

float PlayerCharacterCraft::GetCraftProgress() const {
  // Keeps a duration of 0 out of the division. A craft of 2 s with the timer at 0.5 gives 0.25.
  if (!current_crafting || current_crafting->craft_duration <= kInstantDuration) return 0.0f;
  return craft_timer / current_crafting->craft_duration;
}

CraftStation* PlayerCharacterCraft::GetCraftStation() const {
  const PlayerCharacter* player = character.Get();
  return player ? CraftStation::GetNearestInRange(player->GetPosition()) : nullptr;
}

std::vector<const GroupData*> PlayerCharacterCraft::GetCraftGroups() const {
  if (const CraftStation* station = GetCraftStation()) return station->craft_groups;
  return craft_groups;
}

bool PlayerCharacterCraft::HasCraftItem(const ItemData* item, int quantity) const {
  const PlayerCharacter* player = character.Get();
  const PlayerCharacterInventory* items = player ? player->Inventory() : nullptr;
  return items && items->HasItem(item, quantity);
}

bool PlayerCharacterCraft::HasCraftFiller(const CraftData* recipe, const GroupData* group, int quantity) const {
  const PlayerCharacter* player = character.Get();
  const PlayerCharacterInventory* items = player ? player->Inventory() : nullptr;
  if (!items) return false;
  // The named ingredients of the group are held besides the fillers, not as them.
  int named = 0;
  if (recipe)
    for (const auto& [item, count] : recipe->GetCraftCost().craft_items)
      if (item && item->HasGroup(group)) named += count;
  // A recipe that names 2 of an item in the group and also wants 3 fillers of it needs 3 + 2 = 5
  // held; with 4 it fails, though each cost line alone would pass.
  return items->HasItemInGroup(group, quantity + named);
}

bool PlayerCharacterCraft::HasCraftRequirement(const CraftData* requirement, int quantity) const {
  return CountRequirements(requirement) >= quantity;
}

bool PlayerCharacterCraft::IsNearCraftGroup(const GroupData* group) const {
  PlayerCharacter* player = character.Get();
  if (!player) return false;
  if (player->IsNearGroup(group)) return true;
  const InventoryData* equip = player->GetEquipData();
  return equip && equip->HasItemInGroup(group);
}

bool PlayerCharacterCraft::HasCraftEnergy() const { return Energy(character.Get()) >= craft_energy; }

// The running result stands on the right of each &&, so a cost line is still checked after an
// earlier one has failed, and one failure decides the answer. A null recipe cannot be crafted.
bool PlayerCharacterCraft::CanCraft(const CraftData* item, bool skip_near) const {
  if (!item) return false;
  const CraftCostData cost = item->GetCraftCost();
  bool can = true;
  for (const auto& [ingredient, quantity] : cost.craft_items) can = HasCraftItem(ingredient, quantity) && can;
  for (const auto& [group, quantity] : cost.craft_fillers) can = HasCraftFiller(item, group, quantity) && can;
  for (const auto& [required, quantity] : cost.craft_requirements)
    can = HasCraftRequirement(required, quantity) && can;
  // Build mode skips this when the work starts and when it ends, since the chosen spot may lie
  // away from the station; a build that pays was checked for nearness on entry.
  if (!skip_near && cost.craft_near) can = IsNearCraftGroup(cost.craft_near) && can;
  return HasCraftEnergy() && can;
}

int PlayerCharacterCraft::CountRequirements(const CraftData* requirement) const {
  if (!requirement) return 0;
  if (const ItemData* item = requirement->GetItem()) {
    const PlayerCharacter* player = character.Get();
    const PlayerCharacterInventory* items = player ? player->Inventory() : nullptr;
    return items ? items->CountItem(item) : 0;
  }
  return CraftData::CountSceneObjects(requirement);
}

int PlayerCharacterCraft::CountTotalCrafted(const CraftData* craftable) const {
  const PlayerCharacter* player = character.Get();
  const PlayerCharacterData* record = player ? player->Data() : nullptr;
  return craftable && record ? record->GetCraftCount(craftable->id) : 0;
}

// ---- crafting -----------------------------------------------------------------------------------

void PlayerCharacterCraft::StartCraftingOrBuilding(const CraftData* data) {
  if (!CanCraft(data, false)) return;
  if (const ConstructionData* construct = data->GetConstruction())
    CraftConstructionBuildMode(construct, true);
  else if (const PlantData* plant = data->GetPlant())
    CraftPlantBuildMode(plant, 0, true);
  else
    StartCrafting(data);
  PlayCraftSound(data);
}

// Starts the timer but neither checks nor pays the cost. A second call during a craft is ignored,
// so the running one keeps its time. Build mode comes through here too, with the recipe of its
// preview.
void PlayerCharacterCraft::StartCrafting(const CraftData* data) {
  PlayerCharacter* player = character.Get();
  if (!data || IsCrafting() || !player) return;
  current_crafting = data;
  craft_timer = 0.0f;
  // OnFrame cancels a craft while the body moves, so a walk still under way would end this one on
  // the next frame.
  player->StopMove();
  const AssetData* assets = AssetData::Get();
  // A craft of 0.05 s gets no ring yet still waits for OnFrame, being longer than
  // kInstantDuration; one of 0 s completes inside this call.
  if (assets && assets->action_progress && data->craft_duration > kRingMinDuration) {
    engine::Object* ring = engine::Instantiate(assets->action_progress, &player->object());
    craft_progress = ring;
    if (ActionProgress* progress = ring ? ring->GetComponentInChildren<ActionProgress>() : nullptr)
      progress->duration = data->craft_duration;
  }
  if (data->craft_duration < kInstantDuration) CompleteCrafting();
}

void PlayerCharacterCraft::CompleteCrafting() {
  const CraftData* crafting = current_crafting;
  if (!crafting) return;
  // Only the work on the preview builds it: an item crafted meanwhile is made as an item.
  if (Buildable* preview = current_buildable.Get(); preview && crafting == current_build_data)
    CompleteBuilding(preview->transform().GetPosition());
  else
    CraftCraftable(crafting);
  // Cleared only after the making, because CompleteBuilding does nothing unless IsCrafting()
  // holds; listeners called meanwhile still see a craft running. It is cleared after a failure
  // too, so a craft whose ingredients have gone is not tried again each frame.
  current_crafting = nullptr;
}

void PlayerCharacterCraft::CancelCrafting() {
  // With this already null, CancelBuilding below skips its own craft handling and only drops the
  // preview, so the ring has to be destroyed here.
  current_crafting = nullptr;
  if (engine::Object* ring = craft_progress.Get()) runtime().Destroy(*ring);
  craft_progress.Reset();
  CancelBuilding();
}

// Takes the cost without testing it, so callers run CanCraft first. The recipe's
// craft_requirements are only checked there and are not used up here.
void PlayerCharacterCraft::PayCraftingCost(const CraftData* item, bool build) {
  PlayerCharacter* player = character.Get();
  if (!item || !player) return;
  const CraftCostData cost = item->GetCraftCost();
  if (PlayerCharacterInventory* items = player->Inventory()) {
    // Named ingredients go first. With 2 named and 3 fillers of one group and exactly 5 held,
    // taking the fillers first could use up the named ones.
    for (const auto& [ingredient, quantity] : cost.craft_items) items->UseItem(ingredient, quantity);
    for (const auto& [group, quantity] : cost.craft_fillers) items->UseItemInGroup(group, quantity);
  }
  // With the default settings a finished preview costs 2 energy; anything made directly, even a
  // construction or plant, costs 1.
  if (PlayerCharacterAttribute* attributes = player->Attributes())
    attributes->AddAttribute(AttributeType::Energy, -(build ? build_energy : craft_energy));
}

void PlayerCharacterCraft::CraftCraftable(const CraftData* data) {
  if (!data) return;
  if (const ItemData* item = data->GetItem()) CraftItem(item, true);
  else if (const ConstructionData* construct = data->GetConstruction()) CraftConstruction(construct, true);
  else if (const PlantData* plant = data->GetPlant()) CraftPlant(plant, 0, true);
  else if (const CharacterData* creature = data->GetCharacter()) CraftCharacter(creature, true);
}

void PlayerCharacterCraft::CraftItem(const ItemData* item, bool pay_craft_cost) {
  PlayerCharacter* player = character.Get();
  PlayerCharacterInventory* items = player ? player->Inventory() : nullptr;
  if (!item || !items) return;
  if (pay_craft_cost) {
    // Asked again at the end of a timed craft: the player may have lost ingredients or the station
    // during the work, and then nothing is paid or made.
    if (!CanCraft(item, false)) return;
    PayCraftingCost(item, false);
  }
  // Room is tested after the payment, so space given up by the ingredients can count. If the full
  // quantity cannot be taken, all of it is placed in the world at the player's position.
  if (items->CanTakeItem(item, item->craft_quantity))
    items->GainItem(item, item->craft_quantity);
  else
    Item::Create(item, player->GetPosition(), item->craft_quantity);
  // One craft counts as 1 whatever craft_quantity is: a recipe that yields 4 raises the count by
  // 1.
  CountCrafted(item);
  onCraft.Invoke(item);
}

Construction* PlayerCharacterCraft::CraftConstruction(const ConstructionData* construct, bool pay_craft_cost) {
  // Ahead reads the character unchecked, so it has to be tested here.
  if (!construct || !character) return nullptr;
  if (pay_craft_cost) {
    if (!CanCraft(construct, false)) return nullptr;
    PayCraftingCost(construct, false);
  }
  Construction* made = Construction::Create(construct, Ahead(kAhead));
  CountCrafted(construct);
  onCraft.Invoke(construct);
  return made;
}

Plant* PlayerCharacterCraft::CraftPlant(const PlantData* plant, int stage, bool pay_craft_cost) {
  if (!plant || !character) return nullptr;
  if (pay_craft_cost && !CanCraft(plant, false)) return nullptr;
  // Only where the plant can stand: made at once, it would otherwise take root in the air or on
  // a floor its kind refuses (a crop off its soil), and its seed would be spent for that.
  const glm::vec3 pos = Ahead(kPlantAhead);
  Plant* made = Plant::CreateBuildMode(plant, pos, stage);
  if (!made) return nullptr;
  Buildable* build = made->GetBuildable();
  build->StartBuild(character.Get());
  build->SetBuildPositionTemporary(pos);
  if (RefuseSpot(*build, plant)) {
    // Not through its selectable: a preview that never stood has no death to count.
    runtime().Destroy(made->object());
    return nullptr;
  }
  // Paid only once the spot is accepted; each return above leaves ingredients and energy
  // untouched.
  if (pay_craft_cost) PayCraftingCost(plant, false);
  build->FinishBuild();
  CountCrafted(plant);
  onCraft.Invoke(plant);
  return made;
}

// Creatures are made by Character.Create once creatures are built; until then none is, and a
// recipe of a creature costs nothing and counts nothing.
engine::Object* PlayerCharacterCraft::CraftCharacter(const CharacterData* character_data, bool /*pay_craft_cost*/) {
  (void)character_data;
  return nullptr;
}

// ---- learning and counts ------------------------------------------------------------------------

void PlayerCharacterCraft::LearnCraft(const std::string& craft_id) {
  const PlayerCharacter* player = character.Get();
  if (PlayerCharacterData* record = player ? player->Data() : nullptr) record->UnlockID(craft_id);
}

void PlayerCharacterCraft::ResetCraftCount(const CraftData* craftable) {
  const PlayerCharacter* player = character.Get();
  PlayerCharacterData* record = player ? player->Data() : nullptr;
  if (craftable && record) record->ResetCraftCount(craftable->id);
}

void PlayerCharacterCraft::ResetCraftCount() {
  const PlayerCharacter* player = character.Get();
  if (PlayerCharacterData* record = player ? player->Data() : nullptr) record->ResetCraftCount();
}

// ---- helpers ------------------------------------------------------------------------------------

void PlayerCharacterCraft::PlayCraftSound(const CraftData* data) const {
  if (TheAudio* audio = TheAudio::Get(); audio && data && data->craft_sound)
    audio->PlaySFX(kCraftChannel, data->craft_sound.ptr, kCraftVolume);
}

// Needs a recipe that is not null. CompleteBuilding adds to the same saved count itself and does
// not pass through here.
void PlayerCharacterCraft::CountCrafted(const CraftData* data) {
  const PlayerCharacter* player = character.Get();
  if (PlayerCharacterData* record = player ? player->Data() : nullptr) record->AddCraftCount(data->id, 1);
}

// Callers make sure the character exists. From (2, 0, 3) with forward (0, 0, 1), kPlantAhead gives
// (2, 0, 3.4).
glm::vec3 PlayerCharacterCraft::Ahead(float distance) const {
  const PlayerCharacter* player = character.Get();
  return player->GetPosition() + player->transform().Forward() * distance;
}

}  // namespace tw
