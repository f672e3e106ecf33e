/*
 * Trades one container from the cell for the product of the selected animal. The check wants an
 * animal of the merge_target group with a product ready. The action plays the take animation, and
 * its delayed callback looks at animal and cell afresh before anything changes hands.
 */
#include "game/actions/ActionCollectProductFill.h"

#include "game/actions/FarmingAccess.h"
#include "game/actions/SlotAccess.h"
#include "game/creatures/AnimalLivestock.h"
#include "game/world/Selectable.h"

namespace tw {

TW_REGISTER_ASSET(ActionCollectProductFill)

namespace {

AnimalLivestock* AnimalOf(Selectable* select) { return select ? select->GetComponent<AnimalLivestock>() : nullptr; }

}  // namespace

bool ActionCollectProductFill::CanDoAction(PlayerCharacter*, ItemSlot*, Selectable* select) const {
  const AnimalLivestock* animal = AnimalOf(select);
  return animal && select->HasGroup(merge_target) && animal->HasProduct();
}

void ActionCollectProductFill::DoAction(PlayerCharacter* character, ItemSlot* slot, Selectable* select) const {
  AnimalLivestock* target = AnimalOf(select);
  // The group is tested only through CanDoAction here; the callback does not repeat it.
  if (!character || !target || character->IsDoingAction() || !CanDoAction(character, slot, select)) return;
  character->TriggerAnim(farming::AnimName(character, &PlayerCharacterAnim::take_anim), target->transform().GetPosition());
  engine::Ref<AnimalLivestock> animal(target);
  engine::Ref<ItemSlot> cell(slot);
  // Remembered so the callback can tell whether the cell still holds the same item; a different
  // one is left untouched.
  const ItemData* container = slot_access::Item(slot);
  character->TriggerAction(kDuration, [character, animal, cell, container] {
    AnimalLivestock* a = animal.Get();
    ItemSlot* s = cell.Get();
    InventoryData* inventory = slot_access::Inventory(s);
    const InventoryItemData* stack = slot_access::Stack(s);
    // The bottle is spent only for milk that is still there, from a bottle still in its cell.
    if (!a || !a->HasProduct() || !stack || stack->quantity < 1 || stack->GetItem() != container) return;
    // One unit goes even from a larger stack: 3 bottles leave 2.
    inventory->RemoveItemAt(s->index, 1);
    a->CollectProduct(character);
  });
}

}  // namespace tw
