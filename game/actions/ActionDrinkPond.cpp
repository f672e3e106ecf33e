/*
 * Plays the take animation toward the selected object, then adds the four configured amounts to
 * the character's attributes in a delayed callback.
 */
#include "game/actions/ActionDrinkPond.h"

#include "game/actions/FarmingAccess.h"
#include "game/world/Selectable.h"

namespace tw {

TW_REGISTER_ASSET(ActionDrinkPond)

void ActionDrinkPond::DoAction(PlayerCharacter* character, Selectable* select) const {
  if (!character || !select) return;
  character->TriggerAnim(farming::AnimName(character, &PlayerCharacterAnim::take_anim), select->GetPosition());
  // Copied to locals so the callback carries the values itself and does not reach back into this
  // action.
  const float hp = drink_hp;
  const float energy = drink_energy;
  const float hunger = drink_hunger;
  const float happy = drink_happy;
  character->TriggerAction(kDuration, [character, hp, energy, hunger, happy] {
    PlayerCharacterAttribute* attributes = character->Attributes();
    // A character without attributes still plays the animation, with no effect.
    if (!attributes) return;
    attributes->AddAttribute(AttributeType::Health, hp);
    attributes->AddAttribute(AttributeType::Energy, energy);
    attributes->AddAttribute(AttributeType::Hunger, hunger);
    attributes->AddAttribute(AttributeType::Happiness, happy);
  });
}

}  // namespace tw
