#pragma once
// Console commands on the shop: `shop`, `sell ITEM [N]`, `buy ITEM [N]`.
#include "game/console/ConsoleAnswer.h"

namespace tw {

class ConsoleArgs;

class ShopCommands {
 public:
  static constexpr int kMaxCount = 999;

  // Opens the shop of the nearest shopkeeper whose use range the player stands in.
  static ConsoleAnswer Shop(const ConsoleArgs& args);
  // In the open shop: selects the item's cell and presses the trade button N times, stopping
  // at the first press that cannot trade (refused, with the reason, when the first cannot).
  static ConsoleAnswer Sell(const ConsoleArgs& args);
  static ConsoleAnswer Buy(const ConsoleArgs& args);
};

}  // namespace tw
