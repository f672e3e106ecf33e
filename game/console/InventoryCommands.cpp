/*
 * Adds items to what the player carries or removes them, and reports where they went or how many
 * are left. Give splits the amount into stacks and lets the player's inventory place each one,
 * while Take empties the containers directly in a fixed order. Both first need the inventory and
 * its data, which the helper guarantees.
 */
#include "game/console/InventoryCommands.h"

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/console/ConsoleArgs.h"
#include "game/console/ConsoleWorld.h"
#include "game/content/ItemData.h"
#include "game/inventory/InventoryData.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterInventory.h"

namespace tw {

namespace {

// Also refuses when the component exists but has no data, so the main container is not null in the
// commands below.
PlayerCharacterInventory& Inventory(PlayerCharacter& player) {
  PlayerCharacterInventory* inventory = player.Inventory();
  if (!inventory || !inventory->GetInventoryData())
    throw ConsoleStop{ConsoleAnswer::Refused("the player has no inventory")};
  return *inventory;
}

// Places that received nothing are left out of the text.
std::string Places(int main, int bag, int feet) {
  std::vector<std::string> parts;
  if (main > 0) parts.push_back(fmt::format("{} in the inventory", main));
  if (bag > 0) parts.push_back(fmt::format("{} in the bag", bag));
  if (feet > 0) parts.push_back(fmt::format("{} on the ground at the feet, for want of room", feet));
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : ", ") + p;
  return out;
}

}  // namespace

ConsoleAnswer InventoryCommands::Give(const ConsoleArgs& args) {
  // The amount is 1 when none is typed, and lies between 1 and kMaxCount.
  const int count = args.Whole(1, "N", 1, kMaxCount, 1);
  const ItemData& item = ConsoleWorld::Item(args.Word(0));
  PlayerCharacterInventory& inventory = Inventory(ConsoleWorld::Player());
  // Gained a stack at a time, each as the game gains one: where it fits, else at the feet.
  const int stack = std::max(1, item.inventory_max);
  int main = 0, bag = 0, feet = 0;
  for (int left = count; left > 0;) {
    const int n = std::min(left, stack);
    // Asked before the gain, because gaining the stack changes the room that is left. A null
    // result counts the stack as dropped at the feet.
    const InventoryData* into = inventory.GetValidInventory(&item, n);
    (into == inventory.GetInventoryData() ? main : into ? bag : feet) += n;
    inventory.GainItem(&item, n);
    left -= n;
  }
  return ConsoleAnswer::Ok(fmt::format("gave {} {}: {}", count, item.id, Places(main, bag, feet)));
}

ConsoleAnswer InventoryCommands::Take(const ConsoleArgs& args) {
  const int count = args.Whole(1, "N", 1, kMaxCount, 1);
  const ItemData& item = ConsoleWorld::Item(args.Word(0));
  PlayerCharacterInventory& inventory = Inventory(ConsoleWorld::Player());
  const int had = inventory.CountItem(&item);
  if (had == 0) return ConsoleAnswer::Refused(fmt::format("the player has no {}", item.id));
  int left = count;
  // The main inventory is used up first, then the equipment, then the bag; a missing container is
  // skipped. Taking 5 from 3, 1 and 4 removes 3, 1 and 1.
  for (InventoryData* from : {inventory.GetInventoryData(), inventory.GetEquipData(), inventory.GetBagData()}) {
    if (!from || left <= 0) continue;
    // The smaller of the two amounts keeps `left` from going below zero.
    const int n = std::min(left, from->CountItem(item.id));
    if (n > 0) from->RemoveItem(item.id, n);
    left -= n;
  }
  // Less than the amount asked when the player had too few; that is still a success, and the
  // answer gives the real number.
  const int taken = count - left;
  return ConsoleAnswer::Ok(fmt::format("took {} {}, {} left", taken, item.id, had - taken));
}

}  // namespace tw
