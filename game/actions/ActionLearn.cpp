/*
 * Teaches the recipes in learn_list, then plays the sound, uses up the item if so set and
 * refreshes the crafting panel.
 */
#include "game/actions/ActionLearn.h"

#include "game/actions/SlotAccess.h"
#include "game/core/TheAudio.h"
#include "game/player/PlayerCharacterCraft.h"
#include "game/ui/CraftSubPanel.h"

namespace tw {

TW_REGISTER_ASSET(ActionLearn)

namespace {
constexpr const char* kLearnChannel = "learn";
constexpr float kLearnVolume = 0.8f;
}  // namespace

void ActionLearn::DoAction(PlayerCharacter* character, ItemSlot* slot) const {
  PlayerCharacterCraft* craft = character ? character->Crafting() : nullptr;
  // Without a crafting component nothing is learned, so the item is kept too. Past this point
  // character is known to be non-null.
  if (!craft) return;
  for (const CraftData* recipe : learn_list)
    if (recipe) craft->LearnCraft(recipe->id);
  if (TheAudio* audio = TheAudio::Get(); audio && learn_audio)
    audio->PlaySFX(kLearnChannel, learn_audio.ptr, kLearnVolume, true);
  if (destroy_on_learn)
    if (InventoryData* inventory = slot_access::Inventory(slot)) inventory->RemoveItemAt(slot->index, 1);
  // Comes after the learning so that the refreshed panel can take in the new recipes.
  if (CraftSubPanel* recipes = CraftSubPanel::Get(character->player_id)) recipes->RefreshCraftPanel();
}

}  // namespace tw
