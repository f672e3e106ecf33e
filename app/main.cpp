// tillwork: the game, and the tools that share its data (subcommands, see Commands.cpp).
#include <cstdio>
#include <map>
#include <new>
#include <string>

#include <CLI/CLI.hpp>

#include "app/Commands.h"
#include "app/GameRun.h"
#include "app/RunOptions.h"
#include "engine/core/Log.h"
#include "engine/platform/Version.h"
#include "game/core/SaveSystem.h"

// Declares all options and subcommands, parses once, then runs either the chosen subcommand or the
// game. A bad command line exits with 2, running out of memory with 1; otherwise the status is the
// one the command or the game returns.
int main(int argc, char** argv) {
  using namespace tw::app;
  RunOptions options;
  uint64_t seed = 0;

  CLI::App cli{"Tillwork: farm, gather, craft and survive.", "tillwork"};
  cli.set_version_flag("--version", std::string(tw::engine::Version()));
  // Folder options may also follow a subcommand: `tillwork check-scenes --data DIR`.
  cli.fallthrough();
  cli.add_option("--scene", options.scene, "Scene to start in")->capture_default_str();
  cli.add_flag("--headless", options.headless, "Run without a window (and without drawing)");
  cli.add_option("--frames", options.frames, "Run N frames, then quit (0: no limit)");
  // The range is checked only on a value that was given: the default 0.0, meaning real time,
  // stays, while `--dt 0` is refused.
  cli.add_option("--dt", options.dt, "Fixed frame time in seconds (default: real time; headless 0.02)")
      ->check(CLI::Range(0.0001, 1.0));
  auto* seed_option = cli.add_option("--seed", seed, "Seed of the random numbers (default: a fresh one)");
  cli.add_option("--data", options.data_dir, "Folder of the game data (default: the bundled data)")
      ->check(CLI::ExistingDirectory);
  cli.add_option("--save-dir", options.save_dir, "Folder for saves and the log (default: $XDG_DATA_HOME/tillwork)");
  cli.add_option("--screenshot", options.screenshot, "Write the last frame to this PNG file (needs a window)");
  cli.add_option("--replay", options.replay, "Play this input replay into the game (docs/replays.md)");
  cli.add_option("--record", options.record, "Record the input of this run into a replay file");
  cli.add_option("--screen", options.screen, "Screen size the input reports, WxH (default: the window's)");
  const CLI::Validator save_name(
      [](std::string& name) {
        // CLI11 takes an empty string as acceptance and anything else as the error text.
        return tw::SaveSystem::IsValidFilename(name) ? std::string()
                                                     : "\"" + name + "\" is not a save name (no \".\", no folder)";
      },
      "NAME");
  cli.add_option("--save", options.save, "Save under this name when the run ends")->check(save_name);
  cli.add_option("--load", options.load, "Start from this save, in its scene")->check(save_name);
  cli.add_option("--quality", options.quality,
                 "Graphics quality for this run: low, medium or high (default: the saved choice)")
      ->check(CLI::IsMember({"low", "medium", "high"}));

  // Setup has to run before the parse, since it declares the subcommand's own options; the
  // function it returns is called only afterwards, when their values are filled in.
  std::map<const CLI::App*, CommandRun> runs;
  for (const Command& command : Commands()) {
    CLI::App* sub = cli.add_subcommand(command.name, command.summary);
    runs[sub] = command.setup(*sub);
  }
  // None or one: without a subcommand the game itself runs.
  cli.require_subcommand(0, 1);

  try {
    cli.parse(argc, argv);
  } catch (const CLI::Success& e) {
    // Help and version requests arrive as Success, which derives from ParseError, so it must be
    // caught first; exit prints the text and returns 0.
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "tillwork: %s\n", e.what());
    return 2;
  }
  // Copied only when the option was given, so `--seed 0` is a real seed while no option leaves it
  // empty and the run draws a random one.
  if (seed_option->count() > 0) options.seed = seed;
  if (options.frames < 0) {
    std::fprintf(stderr, "tillwork: --frames: expected 0 or more frames, got %d\n", options.frames);
    return 2;
  }

  // Every size read from a file is bounded, but a machine can still run short: loading what
  // does not fit is an error with a message, never an abort.
  try {
    // At most one subcommand can be parsed, so the map's pointer order does not matter.
    for (const auto& [sub, run] : runs)
      if (sub->parsed()) return run(options);

    if (options.headless && !options.screenshot.empty()) {
      std::fprintf(stderr, "tillwork: --screenshot needs a window; leave out --headless\n");
      return 2;
    }
    // Subcommands have returned by now, so the log file is opened here for a game run only.
    tw::engine::Log::Init(options.LogFile().string());
    return GameRun(options).Run();
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "tillwork: not enough memory for what was being loaded; the run stops\n");
    return 1;
  }
}
