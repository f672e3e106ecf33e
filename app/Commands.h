#pragma once
// Tool subcommands: `tillwork <name> [options]`. Each lives in its own app/<Name>Command.cpp
// and is listed once in the table in Commands.cpp.
#include <functional>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/RunOptions.h"

namespace tw::app {

// Runs after the command line is parsed; returns the exit status.
using CommandRun = std::function<int(const RunOptions& options)>;

struct Command {
  const char* name;
  const char* summary;
  // Declares the subcommand's own options on `sub` and returns what runs it.
  CommandRun (*setup)(CLI::App& sub);
};

const std::vector<Command>& Commands();

}  // namespace tw::app
