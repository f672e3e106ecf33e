/*
 * Digs around the character with the tool worn in the clicked equipment cell. The targets are
 * picked when the action starts, and a progress action then digs or uproots and charges energy and
 * wear.
 */
#include "game/actions/ActionDig.h"

#include "engine/core/Ref.h"
#include "game/actions/FarmingAccess.h"
#include "game/ui/EquipSlotUI.h"
#include "game/world/DigSpot.h"
#include "game/world/Plant.h"

namespace tw {

TW_REGISTER_ASSET(ActionDig)

bool ActionDig::CanDoAction(PlayerCharacter* character, ItemSlot* slot) const {
  // The cast gives null for a null cell or one outside the equipment, so a shovel in the bag
  // cannot dig.
  return dynamic_cast<const EquipSlotUI*>(slot) != nullptr && farming::Energy(character) >= energy;
}

void ActionDig::DoAction(PlayerCharacter* character, ItemSlot* slot) const {
  const auto* worn = dynamic_cast<const EquipSlotUI*>(slot);
  if (!character || !worn) return;
  const glm::vec3 pos = character->GetPosition();
  engine::Ref<DigSpot> spot(DigSpot::GetNearest(pos, dig_range));
  engine::Ref<Plant> plant(Plant::GetNearest(pos, dig_range));
  // A spot wins over a plant; with neither in range the character's own position is used.
  const glm::vec3 face = spot ? spot->GetPosition() : plant ? plant->GetPosition() : pos;
  character->TriggerAnim(farming::AnimName(character, &PlayerCharacterAnim::dig_anim), face);
  // The cell may be gone by the end; the equip slot it stood for is what wears.
  const int equip_slot = static_cast<int>(worn->equip_slot);
  const float cost = energy;
  // The plant is taken also when the spot has vanished meanwhile. Energy and one point of wear are
  // charged whatever was found.
  character->TriggerProgressAction(kDuration, [character, spot, plant, equip_slot, cost] {
    if (DigSpot* s = spot.Get())
      s->Dig();
    else if (Plant* p = plant.Get())
      p->Kill();
    farming::SpendEnergy(character, cost);
    if (InventoryData* equip = character->GetEquipData()) equip->AddItemDurability(equip_slot, -1.0f);
  });
}

}  // namespace tw
