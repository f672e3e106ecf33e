#pragma once
// Every console command, in one table (ConsoleCommands.cpp), in the order `help` lists them.
// Adding a command: write its function (a static member of the class for its subsystem, such
// as InventoryCommands), add its row to the table, and its line to docs/console.md.
#include <cstddef>
#include <string_view>
#include <vector>

#include "game/console/ConsoleAnswer.h"

namespace tw {

class ConsoleArgs;

struct ConsoleCommand {
  const char* name;     // what is typed, lower case
  const char* usage;    // "give ITEM [N]"
  const char* summary;  // what it does, one sentence for `help`
  size_t min_args;      // words after the name
  size_t max_args;
  ConsoleAnswer (*run)(const ConsoleArgs& args);
};

class ConsoleCommands {
 public:
  static const std::vector<ConsoleCommand>& All();
  // By name, ignoring case; null when there is none.
  static const ConsoleCommand* Find(std::string_view name);
};

}  // namespace tw
