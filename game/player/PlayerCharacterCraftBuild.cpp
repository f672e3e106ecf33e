// Build mode (the building half of PlayerCharacterCraft): the preview, the choice of its spot,
// the work on it and the real object at the end.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/content/ConstructionData.h"
#include "game/content/CraftData.h"
#include "game/content/PlantData.h"
#include "game/core/PlayerCharacterData.h"
#include "game/core/TheAudio.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterCraft.h"
#include "game/ui/PlayerUI.h"
#include "game/world/Buildable.h"
#include "game/world/Construction.h"
#include "game/world/Plant.h"

namespace tw {

namespace {

constexpr const char* kCraftChannel = "craft";
constexpr float kCraftVolume = 0.8f;

}  // namespace

bool PlayerCharacterCraft::IsBuildMode() const {
  const Buildable* preview = current_buildable.Get();
  return preview && preview->IsBuilding();
}

bool PlayerCharacterCraft::CanBuild() const { return IsBuildMode() && build_timer > kCanBuildDelay; }

// ---- entering build mode ------------------------------------------------------------------------

void PlayerCharacterCraft::CraftConstructionBuildMode(const ConstructionData* item, bool pay_craft_cost,
                                                      BuildCallback callback) {
  if (!item || !character || (pay_craft_cost && !CanCraft(item, false))) return;
  CancelCrafting();
  Construction* preview = Construction::CreateBuildMode(item, Ahead(kAhead));
  EnterBuildMode(preview ? preview->GetBuildable() : nullptr, item, pay_craft_cost, std::move(callback));
}

void PlayerCharacterCraft::CraftPlantBuildMode(const PlantData* plant, int stage, bool pay_craft_cost,
                                               BuildCallback callback) {
  if (!plant || !character || (pay_craft_cost && !CanCraft(plant, false))) return;
  CancelCrafting();
  Plant* preview = Plant::CreateBuildMode(plant, character->GetPosition(), stage);
  EnterBuildMode(preview ? preview->GetBuildable() : nullptr, plant, pay_craft_cost, std::move(callback));
}

// A creature's preview is Character.CreateBuildMode's once creatures are built; until then none is
// made and build mode is not entered.
void PlayerCharacterCraft::CraftCharacterBuildMode(const CharacterData* item, bool pay_craft_cost,
                                                   BuildCallback /*callback*/) {
  (void)item;
  (void)pay_craft_cost;
}

void PlayerCharacterCraft::EnterBuildMode(Buildable* preview, const CraftData* recipe, bool pay_craft_cost,
                                          BuildCallback callback) {
  if (!preview) return;
  preview->StartBuild(character.Get());
  current_buildable = preview;
  current_build_data = recipe;
  clicked_build = false;
  build_callback = std::move(callback);
  build_pay_cost = pay_craft_cost;
  build_timer = 0.0f;
}

// ---- choosing the spot --------------------------------------------------------------------------

// Refused out loud, on the builder's HUD: a preview that silently stays a ghost looks like a
// broken button.
bool PlayerCharacterCraft::RefuseSpot(Buildable& preview, const CraftData* recipe) const {
  const std::string why = preview.WhyNotBuild();
  if (why.empty()) return false;
  if (const PlayerCharacter* player = character.Get()) {
    const bool sowing = recipe && recipe->GetPlant();
    PlayerUI::Notice(player->player_id, (sowing ? "Cannot sow here: " : "Cannot build here: ") + why);
  }
  return true;
}

void PlayerCharacterCraft::TryBuildAt(glm::vec3 pos) {
  Buildable* preview = current_buildable.Get();
  PlayerCharacter* player = character.Get();
  if (clicked_build || !preview || !player) return;
  preview->SetBuildPositionTemporary(pos);
  if (RefuseSpot(*preview, current_build_data)) return;
  preview->SetBuildPosition(pos);
  clicked_build = true;
  player->MoveTo(pos);
}

void PlayerCharacterCraft::StartCraftBuilding() {
  if (const Buildable* preview = current_buildable.Get()) StartCraftBuilding(preview->transform().GetPosition());
}

void PlayerCharacterCraft::StartCraftBuilding(glm::vec3 pos) {
  Buildable* preview = current_buildable.Get();
  PlayerCharacter* player = character.Get();
  if (!current_build_data || !preview || !player || IsCrafting()) return;
  if (build_pay_cost && !CanCraft(current_build_data, true)) return;
  preview->SetBuildPositionTemporary(pos);
  if (RefuseSpot(*preview, current_build_data)) return;
  preview->SetBuildPosition(pos);
  StartCrafting(current_build_data);
  player->FaceTorward(pos);
}

// ---- completing ---------------------------------------------------------------------------------

void PlayerCharacterCraft::CompleteBuilding() {
  if (const Buildable* preview = current_buildable.Get()) CompleteBuilding(preview->transform().GetPosition());
}

void PlayerCharacterCraft::CompleteBuilding(glm::vec3 pos) {
  Buildable* preview = current_buildable.Get();
  PlayerCharacter* player = character.Get();
  const CraftData* recipe = current_build_data;
  if (!IsCrafting() || !preview || !player || !recipe) return;
  if (build_pay_cost && !CanCraft(recipe, true)) return;
  preview->SetBuildPositionTemporary(pos);
  // A spot that went bad during the work: the craft is over, the preview stays.
  if (RefuseSpot(*preview, recipe)) return;
  preview->SetBuildPosition(pos);
  player->FaceTorward(pos);
  if (build_pay_cost) PayCraftingCost(recipe, true);

  preview->FinishBuild();
  if (PlayerCharacterData* record = player->Data()) record->AddCraftCount(recipe->id, 1);

  BuildCallback callback = std::move(build_callback);
  build_callback = {};
  clicked_build = false;
  current_buildable.Reset();
  current_build_data = nullptr;
  player->StopAutoAction();
  if (PlayerUI* hud = PlayerUI::Get(player->player_id)) hud->CancelSelection();

  if (TheAudio* audio = TheAudio::Get(); audio && preview->build_audio)
    audio->PlaySFX(kCraftChannel, preview->build_audio.ptr, kCraftVolume);
  onBuild.Invoke(preview);
  if (callback) callback(preview);
  player->TriggerAction(kAfterBuildLock, {});
}

// ---- cancelling ---------------------------------------------------------------------------------

void PlayerCharacterCraft::CancelBuilding() {
  Buildable* preview = current_buildable.Get();
  if (!preview) return;
  // The work on this preview ends with it; left running, it would make the recipe in front of
  // the player instead. Any other craft goes on.
  if (IsCrafting() && current_crafting == current_build_data) {
    current_crafting = nullptr;
    if (engine::Object* ring = craft_progress.Get()) runtime().Destroy(*ring);
    craft_progress.Reset();
  }
  // Not through its selectable: a preview that never stood has no death to count.
  runtime().Destroy(preview->object());
  build_callback = {};
  clicked_build = false;
  current_buildable.Reset();
  current_build_data = nullptr;
}

}  // namespace tw
