#pragma once
// What the command line asks of a run. Subcommands share the folder options.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tw::app {

struct RunOptions {
  std::string scene = "Farm";
  bool headless = false;
  int frames = 0;     // 0: until the window closes (headless: until interrupted)
  double dt = 0.0;    // fixed frame time in seconds; 0: real time (headless: 0.02)
  std::optional<uint64_t> seed;
  std::filesystem::path data_dir;  // the designers' data: scenes/, templates/, content/...
  std::filesystem::path save_dir;  // saves and the log
  std::filesystem::path screenshot;
  std::string replay;  // input replay to play (docs/replays.md)
  std::string record;  // file to record the input into
  std::string screen;  // "WxH" screen size the input reports
  std::string save;    // save name written when the run ends
  std::string load;    // save name the run starts from
  std::string quality;  // "low", "medium", "high"; empty: the saved graphics quality

  // The folders with their defaults filled in.
  std::filesystem::path DataDir() const;
  std::filesystem::path SaveDir() const;
  std::filesystem::path LogFile() const { return SaveDir() / "tillwork.log"; }
  // Beside the saves when --save-dir moves them: the last save named there is one of those.
  std::filesystem::path PrefsFile() const;
};

}  // namespace tw::app
