/*
 * Carries out the console's shop commands through the same panel a player clicks. Shop opens the
 * nearest usable shopkeeper for the player; Sell and Buy then need that panel to be open already.
 * Both hand the work to Press, which repeats select, check and click, and they build their answer
 * from the gold held before and after.
 */
#include "game/console/ShopCommands.h"

#include <functional>
#include <limits>
#include <string>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "game/console/ConsoleArgs.h"
#include "game/console/ConsoleWorld.h"
#include "game/content/ItemData.h"
#include "game/core/PlayerCharacterData.h"
#include "game/inventory/InventoryData.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterInventory.h"
#include "game/ui/ShopPanel.h"
#include "game/ui/ShopSlot.h"
#include "game/world/Selectable.h"
#include "game/world/ShopNPC.h"

namespace tw {

namespace {

// The shop panel, open for the console's player.
ShopPanel& OpenShop(PlayerCharacter& player) {
  // Leaves the command by throwing the refusal, so Sell and Buy can use the returned reference
  // without checking it.
  ShopPanel* panel = ShopPanel::Get();
  if (!panel) throw ConsoleStop{ConsoleAnswer::Refused("this interface has no shop panel")};
  // A panel that is open for another player counts as closed here.
  if (!panel->IsVisible() || panel->GetPlayer() != &player)
    throw ConsoleStop{ConsoleAnswer::Refused("no shop is open: `shop` opens the nearest one")};
  return *panel;
}

int Gold(const PlayerCharacter& player) {
  const PlayerCharacterData* data = player.Data();
  return data ? data->gold : 0;
}

// The outcome of a run of presses: done counts the trades that went through, even when a later one
// was stopped.
struct Trades {
  int done = 0;
  std::string stopped;  // why the next one could not be done; empty when all were
};

// Presses the trade button up to count times on the item's cell of that column.
Trades Press(ShopPanel& panel, const ItemData& item, bool sell, int count, const std::function<void()>& before) {
  Trades t;
  // done is also the loop counter, so a break leaves it at the number of completed trades: with
  // count 5 and a refusal at the third press, it is 2.
  for (; t.done < count; ++t.done) {
    // Looked up again on each pass, because the press before may have changed the cells, as when
    // the last of an item is sold.
    ShopSlot* slot = panel.FindSlot(&item, sell);
    if (!slot) {
      t.stopped = fmt::format("the player has no {} to sell", item.id);
      break;
    }
    if (panel.GetSelected() != slot) panel.Select(slot);
    // Asked after the selection and before the click, since the reason concerns the selected cell.
    // An empty reason means the trade can go ahead.
    t.stopped = panel.WhyNotTrade();
    if (!t.stopped.empty()) break;
    // Runs only for a press that is about to happen, while the inventory is still as it was before
    // the trade.
    if (before) before();
    panel.OnClickBuy();
  }
  return t;
}

// The tail of an answer for a partial run, such as " (stopped after 2 of 5: ...)"; empty when all
// the presses were done.
std::string Stopped(const Trades& t, int count) {
  return t.done < count ? fmt::format(" (stopped after {} of {}: {})", t.done, count, t.stopped) : "";
}

}  // namespace

ConsoleAnswer ShopCommands::Shop(const ConsoleArgs&) {
  PlayerCharacter& player = ConsoleWorld::Player();
  ConsoleWorld::SaveData();
  if (!ShopPanel::Get()) return ConsoleAnswer::Refused("this interface has no shop panel");
  const glm::vec3 pos = player.GetPosition();
  ShopNPC* best = nullptr;
  float best_distance = std::numeric_limits<float>::max();
  for (ShopNPC* shop : ShopNPC::GetAll()) {
    const Selectable* select = shop ? shop->GetSelectable() : nullptr;
    if (!select || !select->CanBeInteracted() || !select->IsInUseRange(pos)) continue;
    const float d = glm::distance(select->GetPosition(), pos);
    // The strict comparison keeps the first shop found when two are equally near.
    if (d < best_distance) {
      best_distance = d;
      best = shop;
    }
  }
  if (!best) return ConsoleAnswer::Refused("there is no shop within reach");
  best->OpenShop(&player);
  return ConsoleAnswer::Ok(fmt::format("opened {}: {} items for sale, {} gold held", best->title, best->items.size(), Gold(player)));
}

ConsoleAnswer ShopCommands::Sell(const ConsoleArgs& args) {
  const int count = args.Whole(1, "N", 1, kMaxCount, 1);
  const ItemData& item = ConsoleWorld::Item(args.Word(0));
  PlayerCharacter& player = ConsoleWorld::Player();
  ShopPanel& panel = OpenShop(player);
  // Read before the presses, so the difference afterwards is what the whole run earned: 40 before
  // and 55 after reports 15.
  const int gold = Gold(player);
  const Trades t = Press(panel, item, true, count, nullptr);
  if (t.done == 0) return ConsoleAnswer::Refused(t.stopped);
  const InventoryData* inventory = player.GetInventoryData();
  const int left = inventory ? inventory->CountItem(item.id) : 0;
  return ConsoleAnswer::Ok(fmt::format("sold {} {} for {} gold: {} left, {} gold held{}", t.done, item.id,
                                       Gold(player) - gold, left, Gold(player), Stopped(t, count)));
}

ConsoleAnswer ShopCommands::Buy(const ConsoleArgs& args) {
  const int count = args.Whole(1, "N", 1, kMaxCount, 1);
  const ItemData& item = ConsoleWorld::Item(args.Word(0));
  PlayerCharacter& player = ConsoleWorld::Player();
  ShopPanel& panel = OpenShop(player);
  // Checked here because Press words a missing cell as the player having none to sell.
  if (!panel.FindSlot(&item, false)) return ConsoleAnswer::Refused(fmt::format("the shop does not sell {}", item.id));
  const int gold = Gold(player);
  // What finds no room falls at the feet, as the button's purchase does.
  int at_feet = 0;
  PlayerCharacterInventory* inventory = player.Inventory();
  const Trades t = Press(panel, item, false, count, [&] {
    // Tests room for a single unit before each press, so a purchase of several can put some in the
    // bag and count the rest as dropped.
    if (inventory && !inventory->GetValidInventory(&item, 1)) ++at_feet;
  });
  if (t.done == 0) return ConsoleAnswer::Refused(t.stopped);
  const std::string feet = at_feet ? fmt::format(", {} on the ground at the feet, for want of room", at_feet) : "";
  return ConsoleAnswer::Ok(fmt::format("bought {} {} for {} gold: {} gold held{}{}", t.done, item.id, gold - Gold(player),
                                       Gold(player), feet, Stopped(t, count)));
}

}  // namespace tw
