#pragma once
// The words of one command line, and readers that turn them into numbers. Words are split at
// spaces; "double" or 'single' quotes keep spaces inside one word ("my farm"), and inside
// double quotes a backslash takes the next character as it is (\" and \\).
//
// A reader whose word is not of its kind throws ConsoleStop with an error that gives the
// command's usage and what was wrong, so a command reads all its words before it acts.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/console/ConsoleAnswer.h"

namespace tw {

struct ConsoleCommand;

class ConsoleArgs {
 public:
  // None, with the reason, for an unclosed quote.
  static std::optional<std::vector<std::string>> Split(std::string_view line, std::string* error);

  // words[0] is the command's name.
  ConsoleArgs(const ConsoleCommand& command, std::vector<std::string> words)
      : command_(command), words_(std::move(words)) {}

  const ConsoleCommand& Command() const { return command_; }
  size_t Count() const { return words_.empty() ? 0 : words_.size() - 1; }
  bool Has(size_t i) const { return i < Count(); }
  // Argument i, counted from 0 after the command's name; empty past the end.
  const std::string& Word(size_t i) const;

  // A whole number from lo to hi; the fallback when the argument is not given.
  int Whole(size_t i, const char* name, int lo, int hi, int fallback = 0) const;
  // A finite decimal from lo to hi.
  float Decimal(size_t i, const char* name, float lo, float hi) const;
  // An hour of the day, 0 to 24: a decimal (6.5) or hours and minutes (6:30).
  float Hour(size_t i, const char* name) const;

  // The error answer: the usage, and what was wrong when a reason is given.
  ConsoleStop Wrong(const std::string& reason = {}) const;

 private:
  const ConsoleCommand& command_;
  std::vector<std::string> words_;
};

}  // namespace tw
