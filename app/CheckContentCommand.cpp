// `tillwork check-content [--data DIR]`: loads every content asset and prints each problem on its
// own line (file, field, reason); exit status 1 when there is any.
#include <iostream>

#include "app/Commands.h"
#include "game/content/ContentChecker.h"
#include "game/content/ContentLibrary.h"

namespace tw::app {

CommandRun SetupCheckContent(CLI::App& /*sub*/) {
  return [](const RunOptions& options) {
    const std::string data = options.DataDir().string();
    // Icons and sounds are those of the data folder checked (the checker points the media there).
    ContentLibrary::SetDataDir(data);
    return ContentChecker::Run(data, std::cout, std::cerr);
  };
}

}  // namespace tw::app
