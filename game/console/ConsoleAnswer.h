#pragma once
// The one-line answer of a console command. Scripts read the answer line, so its form is fixed:
//   console: <the command as typed> -> ok: <what happened>
//   console: <the command as typed> -> refused: <why, in a player's words>
//   console: <the command as typed> -> error: <usage>
// A refused or wrong command has changed nothing.
#include <string>
#include <string_view>

namespace tw {

struct ConsoleAnswer {
  enum class Kind { Ok, Refused, Error };

  Kind kind = Kind::Ok;
  std::string text;

  static ConsoleAnswer Ok(std::string what) { return {Kind::Ok, std::move(what)}; }
  static ConsoleAnswer Refused(std::string why) { return {Kind::Refused, std::move(why)}; }
  static ConsoleAnswer Error(std::string usage) { return {Kind::Error, std::move(usage)}; }

  const char* KindName() const;
  // "<typed> -> ok: <text>", without the "console: " that the log and standard output put before it.
  std::string Line(std::string_view typed) const;
};

// Thrown by the argument readers and lookups of a command, before it changes anything; the
// console answers with it.
struct ConsoleStop {
  ConsoleAnswer answer;
};

}  // namespace tw
