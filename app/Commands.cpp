/*
 * Keeps the one table that ties each subcommand's name and help text to its setup function; main
 * walks it before parsing, so a command missing here cannot be called.
 */
#include "app/Commands.h"

namespace tw::app {

// Each defined in its own file.
CommandRun SetupCheckContent(CLI::App& sub);
CommandRun SetupCheckScenes(CLI::App& sub);
CommandRun SetupSaves(CLI::App& sub);
CommandRun SetupSave(CLI::App& sub);

const std::vector<Command>& Commands() {
  // Built on the first call and kept until exit, so the returned reference stays good.
  static const std::vector<Command> table = {
      {"check-content", "Load every content asset and print each problem (file, field, reason)", &SetupCheckContent},
      {"check-scenes", "Build every scene (or the named ones) and template without running them; print each problem", &SetupCheckScenes},
      {"saves", "List the saves with their day, time and last save date", &SetupSaves},
      {"save", "Tools for one save: `save dump NAME|FILE` prints it as JSON", &SetupSave},
  };
  return table;
}

}  // namespace tw::app
