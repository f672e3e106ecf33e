/*
 * Watering wears the tool at the start but takes effect later. DoAction finds the equipped tool,
 * wears or removes it at once and starts the animation; the callback given to
 * TriggerProgressAction then waters the target and spends the energy. CanDoAction checks the
 * energy, which DoAction does not.
 */
#include "game/actions/ActionWaterPlant.h"

#include "engine/core/Object.h"
#include "game/actions/FarmingAccess.h"
#include "game/content/ItemData.h"
#include "game/player/PlayerCharacterInventory.h"
#include "game/world/Plant.h"
#include "game/world/Selectable.h"
#include "game/world/Soil.h"

namespace tw {

TW_REGISTER_ASSET(ActionWaterPlant)

namespace {

bool IsWaterable(const Selectable* select) {
  return select && (select->GetComponent<Plant>() || select->GetComponent<Soil>());
}

}  // namespace

bool ActionWaterPlant::CanDoAction(PlayerCharacter* character, Selectable* select) const {
  return farming::Energy(character) >= energy && IsWaterable(select) &&
         farming::EquippedSlotInGroup(character, required_item) >= 0;
}

void ActionWaterPlant::DoAction(PlayerCharacter* character, Selectable* select) const {
  const int slot = farming::EquippedSlotInGroup(character, required_item);
  // A busy body would refuse the watering: then nothing is poured out or worn.
  if (slot < 0 || !IsWaterable(select) || character->IsDoingAction()) return;
  // A slot of 0 or more means EquippedSlotInGroup found both a character and equipment data, so
  // neither needs another null check.
  InventoryData* equip = character->GetEquipData();
  const ItemData* tool = equip->GetItem(slot)->GetItem();
  if (tool->durability_type == DurabilityType::UsageCount) {
    equip->AddItemDurability(slot, -1.0f);
  } else if (PlayerCharacterInventory* items = character->Inventory()) {
    items->RemoveEquipItem(tool->equip_slot);  // a bucket is poured out and leaves its container
  }
  character->TriggerAnim(farming::AnimName(character, &PlayerCharacterAnim::water_anim), select->GetPosition(),
                         kDuration);
  // The target may have a Plant, a Soil or both, and either can be gone before the callback runs,
  // so each Ref is tested separately.
  engine::Ref<Plant> plant(select->GetComponent<Plant>());
  engine::Ref<Soil> soil(select->GetComponent<Soil>());
  const float cost = energy;
  character->TriggerProgressAction(kDuration, [character, plant, soil, cost] {
    if (Plant* p = plant.Get()) p->Water();
    if (Soil* s = soil.Get()) s->Water();
    // Spent even if the target is gone by then.
    farming::SpendEnergy(character, cost);
  });
}

}  // namespace tw
