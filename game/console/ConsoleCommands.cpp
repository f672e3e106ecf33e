/*
 * Ties each typed name to the function that carries it out, with the texts and word counts the
 * console needs around it. The table is built once and never changes, so the pointers Find gives
 * out stay good until the program ends. Console::Answer finds the row, checks the number of words
 * against it and calls its function, which gets what was typed through ConsoleArgs. Find walks the
 * rows from the top, so of two rows with one name the second could not be reached.
 */
#include "game/console/ConsoleCommands.h"

#include <algorithm>
#include <cctype>

#include "game/console/CombatCommands.h"
#include "game/console/CraftCommands.h"
#include "game/console/CreatureCommands.h"
#include "game/console/GameCommands.h"
#include "game/console/HelpCommands.h"
#include "game/console/InventoryCommands.h"
#include "game/console/OptionsCommands.h"
#include "game/console/PlayerCommands.h"
#include "game/console/SceneCommands.h"
#include "game/console/ShopCommands.h"
#include "game/console/StationCommands.h"
#include "game/console/WorldCommands.h"

namespace tw {

// ConsoleArgs keeps a reference to a row, which the static table outlives; a table returned by
// value would leave that reference dangling.
const std::vector<ConsoleCommand>& ConsoleCommands::All() {
  // A row is the name, usage, summary, least and most words after the name, then the function. The
  // counts must agree with the usage text, as the console answers other counts with that usage:
  // give has 1 and 2 for ITEM [N]. A range can't say "one or three", so spawn's 1 to 3 also lets
  // an X without its Z through to Spawn. Neighbouring string literals join into one summary, so a
  // stray comma between them would shift the fields that follow.
  static const std::vector<ConsoleCommand> table = {
      {"help", "help [COMMAND]", "lists the commands, or gives one command's usage", 0, 1, &HelpCommands::Help},
      {"list", "list items|constructions|plants|characters|groups|recipes", "the content ids of a kind", 1, 1,
       &HelpCommands::List},
      {"give", "give ITEM [N]",
       "gives N (default 1) of the item to the player as gaining does: the inventory, then the bag, then the ground at "
       "the feet",
       1, 2, &InventoryCommands::Give},
      {"take", "take ITEM [N]", "removes up to N (default 1) of the item from the player's inventory, equipment and bag",
       1, 2, &InventoryCommands::Take},
      {"gold", "gold N", "adds N gold (a negative N takes; gold never goes below 0)", 1, 1, &PlayerCommands::Gold},
      {"attr", "attr NAME VALUE",
       "sets an attribute (health, energy, hunger, thirst, happiness, or an attribute id), kept within its bounds", 2, 2,
       &PlayerCommands::Attr},
      {"time", "time HOUR", "sets the time of day, 0 to 24 (6.5 or 6:30), on the current day", 1, 1, &GameCommands::Time},
      {"sleep", "sleep", "sleeps till the next morning, as the house door's Sleep does", 0, 0, &GameCommands::Sleep},
      {"tp", "tp X Z", "puts the player on the ground at that point", 2, 2, &WorldCommands::Teleport},
      {"where", "where", "the player's position, the scene, the day and the time", 0, 0, &WorldCommands::Where},
      {"spawn", "spawn ID [X Z]",
       "makes that item (a pile of 1), construction, plant or creature at the point, or 2 units in front of the player; "
       "a creature is kept in the save like one the player placed", 1, 3,
       &WorldCommands::Spawn},
      {"creatures", "creatures", "lists the creatures of the scene: content, uid, state and position", 0, 0,
       &CreatureCommands::Creatures},
      {"kill", "kill", "the player dies, as when health runs out", 0, 0, &CombatCommands::Kill},
      {"hit", "hit ID N",
       "the nearest object of that id (content id or object name; player for the player) takes N damage as from an "
       "attack",
       2, 2, &CombatCommands::Hit},
      {"god", "god", "toggles god mode: the player takes no damage", 0, 0, &CombatCommands::God},
      {"open", "open", "opens the nearest chest, mixing pot or crafting station within reach, as using it does", 0, 0,
       &StationCommands::Open},
      {"scene", "scene NAME [ENTRY]",
       "goes to that scene as an exit zone does: the fade, then the scene, the player at its entry point ENTRY (default "
       "0: where the scene puts the player)",
       1, 2, &SceneCommands::Scene},
      {"regrowth", "regrowth", "the resources waiting to grow back, with their scene, place and game hours left", 0, 0,
       &SceneCommands::Regrowth},
      {"shop", "shop", "opens the shop of the nearest shopkeeper within reach, as arriving at it does", 0, 0,
       &ShopCommands::Shop},
      {"sell", "sell ITEM [N]", "in the open shop, sells N (default 1) of the item, as pressing SELL N times", 1, 2,
       &ShopCommands::Sell},
      {"buy", "buy ITEM [N]", "in the open shop, buys N (default 1) of the item, as pressing BUY N times", 1, 2,
       &ShopCommands::Buy},
      {"save", "save NAME", "saves the game under the name, as the pause menu does", 1, 1, &GameCommands::Save},
      {"load", "load NAME", "loads that save, as the pause menu's list of saves does", 1, 1, &GameCommands::Load},
      {"craft", "craft RECIPE",
       "crafts as the crafting panel's craft button does: a timed craft, or build mode for a construction or plant", 1,
       1, &CraftCommands::Craft},
      {"build", "build ID X Z [ANGLE]",
       "builds the construction or plant at the point (heading ANGLE degrees), as build mode confirming there does", 3,
       4, &CraftCommands::Build},
      {"quality", "quality [low|medium|high]", "the graphics quality in use, or sets and saves it (applied at once)", 0,
       1, &GameCommands::Quality},
      {"screenshot", "screenshot FILE", "writes the last frame drawn to a PNG file (needs a window)", 1, 1,
       &GameCommands::Screenshot},
      {"bind", "bind ACTION KEY|pad:BUTTON",
       "gives the action that key (or pad button), swapping with the action that had it; refused when a swap would "
       "double a key",
       2, 2, &OptionsCommands::Bind},
      {"bindings", "bindings [reset]", "lists every action's key and pad button, or puts back the defaults", 0, 1,
       &OptionsCommands::ListBindings},
      {"uiscale", "uiscale PERCENT", "sets the interface scale, 75 to 150 (in steps of 5)", 1, 1,
       &OptionsCommands::UIScale},
  };
  return table;
}

// Only the typed name is lowered, so GIVE finds give, while a row with a capital in its name would
// never match.
const ConsoleCommand* ConsoleCommands::Find(std::string_view name) {
  std::string lower(name);
  // The unsigned char parameter keeps tolower defined for bytes above 127, which a typed accented
  // letter can hold.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const ConsoleCommand& command : All())
    if (lower == command.name) return &command;
  // An empty name (typed as "") ends here too, as no row's name is empty; the console answers null
  // with an error and, if one is close, a likely name.
  return nullptr;
}

}  // namespace tw
