/*
 * Starts a build mode for the slot's item and leaves spending the unit to a callback that receives
 * the built object. An item with both construction and character data is placed as a construction.
 */
#include "game/actions/ActionBuild.h"

#include "engine/core/Object.h"
#include "game/actions/SlotAccess.h"
#include "game/actions/SlotUnit.h"
#include "game/content/ItemData.h"
#include "game/core/BuiltConstructionData.h"
#include "game/core/TheAudio.h"
#include "game/player/PlayerCharacterCraft.h"
#include "game/world/Buildable.h"
#include "game/world/Construction.h"

namespace tw {

TW_REGISTER_ASSET(ActionBuild)

namespace {
constexpr const char* kCraftChannel = "craft";
constexpr float kCraftVolume = 0.8f;
}  // namespace

// Placement, not paid: the unit is spent once the object stands, and a construction keeps the
// unit's wear.
void ActionBuild::DoAction(PlayerCharacter* character, ItemSlot* slot) const {
  const ItemData* item = slot_access::Item(slot);
  PlayerCharacterCraft* craft = character ? character->Crafting() : nullptr;
  if (!item || !craft || !(item->construction_data || item->character_data)) return;
  // Both are captured by value, the character through a Ref, because the callbacks can run after
  // this call has returned.
  const SlotUnit unit(slot, item);
  engine::Ref<PlayerCharacter> builder(character);
  if (item->construction_data) {
    craft->CraftConstructionBuildMode(item->construction_data, false, [unit, builder](Buildable* built) {
      float durability = 0.0f;
      // When no unit can be taken, the record's durability stays untouched.
      if (!unit.Take(builder.Get(), durability)) return;
      const Construction* construct = built ? built->GetComponent<Construction>() : nullptr;
      BuiltConstructionData* record = construct ? construct->SaveData() : nullptr;
      // Items without durability leave the record's own value alone.
      if (record && unit.item->HasDurability()) record->durability = durability;
    });
  } else {
    craft->CraftCharacterBuildMode(item->character_data, false, [unit, builder](Buildable*) {
      float durability = 0.0f;
      unit.Take(builder.Get(), durability);
    });
  }
  // Plays as build mode is requested, outside the callbacks, so it doesn't depend on the unit
  // being taken.
  if (TheAudio* audio = TheAudio::Get(); audio && item->craft_sound)
    audio->PlaySFX(kCraftChannel, item->craft_sound.ptr, kCraftVolume);
}

}  // namespace tw
