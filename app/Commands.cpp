#include "app/Commands.h"

namespace tw::app {

// Each defined in its own file.
CommandRun SetupCheckContent(CLI::App& sub);
CommandRun SetupCheckScenes(CLI::App& sub);

const std::vector<Command>& Commands() {
  static const std::vector<Command> table = {
      {"check-content", "Load every content asset and print each problem (file, field, reason)", &SetupCheckContent},
      {"check-scenes", "Build every scene (or the named ones) and template without running them; print each problem", &SetupCheckScenes},
  };
  return table;
}

}  // namespace tw::app
