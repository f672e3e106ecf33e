/*
 * Keeps the registry of live shopkeepers and opens the shop panel with a shopkeeper's title and
 * goods, for a given player or for the nearest one.
 */
#include "game/world/ShopNPC.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/player/PlayerCharacter.h"
#include "game/ui/ShopPanel.h"
#include "game/world/Selectable.h"

namespace tw {

TW_REGISTER_COMPONENT(ShopNPC, 0)

namespace {
// The constant exists for its initialiser, which registers the hook during static initialisation;
// the hook empties the static list at shutdown.
const bool kInstalled = [] {
  engine::Runtime::AddShutdownHook([] { ShopNPC::shop_list.Clear(); });
  return true;
}();
}  // namespace

void ShopNPC::OnCreate() {
  shop_list.Add(this, list_slot_);
  selectable = GetComponent<Selectable>();
}

void ShopNPC::OnDestroy() { shop_list.Remove(list_slot_); }

void ShopNPC::OpenShop(PlayerCharacter* player) {
  ShopPanel* panel = ShopPanel::Get();
  if (!panel || !player) return;
  // A copy: the panel keeps its own list while it is open.
  panel->ShowShop(player, title, std::vector<const ItemData*>(items));
}

void ShopNPC::OpenShop() { OpenShop(PlayerCharacter::GetNearest(transform().GetPosition(), kOpenRange)); }

}  // namespace tw
