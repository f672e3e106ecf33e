// `tillwork save dump NAME|FILE [--save-dir DIR]`: the save data record of one save as JSON on
// stdout (see SaveDump). A save name reads that save of the data folder, anything else is a
// path. The file is dumped as it is, never its backup in its place; a file that does not read
// prints the error line and exits 1.
#include <cstdio>
#include <iostream>

#include "app/Commands.h"
#include "engine/core/Log.h"
#include "game/core/PlayerData.h"
#include "game/core/SaveDump.h"
#include "game/core/SaveSystem.h"

namespace tw::app {

CommandRun SetupSave(CLI::App& sub) {
  sub.require_subcommand(1);
  CLI::App* dump = sub.add_subcommand("dump", "Print a save as JSON: its fields in file order, maps in their order");
  auto target = std::make_shared<std::string>();
  dump->add_option("save", *target, "Save name (in the save folder) or file path")->required();
  return [target](const RunOptions& options) {
    engine::Log::Init("", /*quiet_console=*/true);
    SaveSystem::Open(options.SaveDir(), options.PrefsFile());
    const std::filesystem::path path =
        SaveSystem::IsValidFilename(*target) ? SaveSystem::GetSavePath(*target) : std::filesystem::path(*target);
    std::string error;
    std::unique_ptr<PlayerData> data = SaveSystem::ReadFile(path, error);
    if (!data) {
      std::fprintf(stderr, "Error Loading Data %s\n", error.c_str());
      return 1;
    }
    std::cout << SaveDump::ToText(*data) << '\n';
    return 0;
  };
}

}  // namespace tw::app
