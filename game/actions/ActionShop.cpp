/*
 * Both methods look for a ShopNPC on the selected object: its presence makes the action available,
 * and DoAction passes the character to its OpenShop.
 */
#include "game/actions/ActionShop.h"

#include "game/world/Selectable.h"
#include "game/world/ShopNPC.h"

namespace tw {

TW_REGISTER_ASSET(ActionShop)

bool ActionShop::CanDoAction(PlayerCharacter*, Selectable* select) const {
  return select && select->GetComponent<ShopNPC>();
}

void ActionShop::DoAction(PlayerCharacter* character, Selectable* select) const {
  if (ShopNPC* shop = select ? select->GetComponent<ShopNPC>() : nullptr) shop->OpenShop(character);
}

}  // namespace tw
