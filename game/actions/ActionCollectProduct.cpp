/*
 * Takes an animal's product by hand. The check passes only while the selected object is livestock
 * with a product; the action turns the take animation toward it and leaves the collecting to a
 * timed callback.
 */
#include "game/actions/ActionCollectProduct.h"

#include "game/actions/FarmingAccess.h"
#include "game/creatures/AnimalLivestock.h"
#include "game/world/Selectable.h"

namespace tw {

TW_REGISTER_ASSET(ActionCollectProduct)

bool ActionCollectProduct::CanDoAction(PlayerCharacter*, Selectable* select) const {
  const AnimalLivestock* animal = select ? select->GetComponent<AnimalLivestock>() : nullptr;
  return animal && animal->HasProduct();
}

void ActionCollectProduct::DoAction(PlayerCharacter* character, Selectable* select) const {
  AnimalLivestock* target = select ? select->GetComponent<AnimalLivestock>() : nullptr;
  if (!character || !target || character->IsDoingAction()) return;
  character->TriggerAnim(farming::AnimName(character, &PlayerCharacterAnim::take_anim), target->transform().GetPosition());
  // The animal may be gone when the callback runs, so it is held by Ref and looked up again.
  engine::Ref<AnimalLivestock> animal(target);
  character->TriggerAction(kDuration, [character, animal] {
    if (AnimalLivestock* a = animal.Get()) a->CollectProduct(character);
  });
}

}  // namespace tw
