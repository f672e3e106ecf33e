/*
 * Takes a typed line through splitting, command lookup, the word count check and the command's
 * function, and ends in one answer. Run wraps that path: it formats the answer once and sends the
 * same text to the log, to standard output if asked, and to the kept list. What a command throws
 * is turned into an answer here, so a bad command does not stop the game.
 */
#include "game/console/Console.h"

#include <cstdio>
#include <exception>
#include <vector>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "engine/core/Runtime.h"
#include "game/console/ConsoleArgs.h"
#include "game/console/ConsoleCommands.h"
#include "game/console/ConsoleWorld.h"

namespace tw {

namespace {

// Initialising this constant registers the hook at program start, so no caller has to.
const bool kResetOnShutdown = [] {
  engine::Runtime::AddShutdownHook([] { Console::Reset(); });
  return true;
}();

}  // namespace

void Console::Reset() {
  print_answers = false;
  answers_.clear();
}

ConsoleAnswer Console::Run(std::string_view line) {
  const ConsoleAnswer answer = Answer(line);
  std::string text = answer.Line(line);
  spdlog::info("{}{}", kPrefix, text);
  if (print_answers) {
    std::fputs(fmt::format("{}{}\n", kPrefix, text).c_str(), stdout);
    std::fflush(stdout);
  }
  // Moved only now, since the log and the print above still read text.
  answers_.push_back(std::move(text));
  while (answers_.size() > kKeptAnswers) answers_.pop_front();
  return answer;
}

ConsoleAnswer Console::Answer(std::string_view line) {
  if (line.size() > kMaxLineBytes)
    return ConsoleAnswer::Error(fmt::format("a command is at most {} characters", kMaxLineBytes));
  std::string why;
  const auto words = ConsoleArgs::Split(line, &why);
  if (!words) return ConsoleAnswer::Error(why);
  if (words->empty()) return ConsoleAnswer::Error("type a command; help lists them");
  const ConsoleCommand* command = ConsoleCommands::Find(words->front());
  if (!command) {
    std::vector<std::string> names;
    for (const ConsoleCommand& c : ConsoleCommands::All()) names.push_back(c.name);
    return ConsoleAnswer::Error(fmt::format("there is no command \"{}\"{}; help lists them", words->front(),
                                            ConsoleWorld::Hint(words->front(), names)));
  }
  const ConsoleArgs args(*command, *words);
  // give with no item has 0 words against a minimum of 1, so it gets its usage line and its
  // function never runs.
  if (args.Count() < command->min_args || args.Count() > command->max_args) return args.Wrong().answer;
  try {
    return command->run(args);
  } catch (const ConsoleStop& stop) {
    return stop.answer;
  } catch (const std::exception& e) {
    // A fault of the command itself, not of what was typed: the game plays on.
    spdlog::error("console: {} failed: {}", command->name, e.what());
    return ConsoleAnswer::Refused("the command failed (see the log)");
  }
}

}  // namespace tw
