#pragma once
// Runs console commands: a line typed in the window's console (TheConsole) or played from a
// replay's console line. Every command answers one line (see ConsoleAnswer); it is written to
// the log, kept for the console strip (the last kKeptAnswers) and, in a headless run, printed
// on standard output, all with the fixed prefix "console: " so scripts can pick it out.
//
// The commands are in ConsoleCommands; this keeps what outlives scene loads (a sleep or a load
// replaces the console's objects) until the runtime shuts down.
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "game/console/ConsoleAnswer.h"

namespace tw {

class Console {
 public:
  static constexpr const char* kPrefix = "console: ";
  static constexpr size_t kKeptAnswers = 12;
  static constexpr size_t kMaxLineBytes = 1024;

  // Answers printed on standard output too (headless runs).
  static inline bool print_answers = false;

  static ConsoleAnswer Run(std::string_view line);
  // Answer lines without the prefix, the newest last.
  static const std::deque<std::string>& Answers() { return answers_; }
  // As at the start of a run; the runtime's shutdown calls it.
  static void Reset();

 private:
  static ConsoleAnswer Answer(std::string_view line);

  static inline std::deque<std::string> answers_;
};

}  // namespace tw
