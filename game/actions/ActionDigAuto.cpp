/*
 * Digs up the selected DigSpot through a progress action, then charges energy and tool wear. The
 * check needs a worn item of the required_item group and enough energy.
 */
#include "game/actions/ActionDigAuto.h"

#include "engine/core/Ref.h"
#include "game/actions/FarmingAccess.h"
#include "game/world/DigSpot.h"
#include "game/world/Selectable.h"

namespace tw {

TW_REGISTER_ASSET(ActionDigAuto)

bool ActionDigAuto::CanDoAction(PlayerCharacter* character, Selectable*) const {
  // A negative slot means that no worn item belongs to the group.
  return farming::EquippedSlotInGroup(character, required_item) >= 0 && farming::Energy(character) >= energy;
}

void ActionDigAuto::DoAction(PlayerCharacter* character, Selectable* select) const {
  DigSpot* target = select ? select->GetComponent<DigSpot>() : nullptr;
  if (!character || !target) return;
  character->TriggerAnim(farming::AnimName(character, &PlayerCharacterAnim::dig_anim), target->GetPosition());
  engine::Ref<DigSpot> spot(target);
  const GroupData* tool = required_item;
  const float cost = energy;
  character->TriggerProgressAction(kDuration, [character, spot, tool, cost] {
    if (DigSpot* s = spot.Get()) s->Dig();
    farming::SpendEnergy(character, cost);
    // Looked up again because the equipment may have changed during the dig; if no such tool is
    // worn now, energy is spent but nothing wears.
    const int slot = farming::EquippedSlotInGroup(character, tool);
    if (InventoryData* equip = character->GetEquipData(); equip && slot >= 0) equip->AddItemDurability(slot, -1.0f);
  });
}

}  // namespace tw
