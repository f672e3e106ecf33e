#pragma once
// A whole replay file, checked before a run starts: every bad line is reported with its line
// number, and a script with any error must not be played (a half-played bug report misleads).
// The report names the first kMaxReportedLines bad lines and then counts the rest, so a file
// that is no replay at all does not flood the terminal. Only a regular file of at most
// kMaxFileBytes is read, and never more than that: a folder, a device (/dev/zero) or a pipe is
// refused before anything is read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/ReplayFormat.h"

namespace tw::engine {

struct ReplayError {
  std::string file;
  int line = 0;  // 1-based; 0 for a problem with the file itself
  std::string reason;
  std::string ToString() const;  // "walk.jsonl:3: unknown key name \"Wq\""
};

struct ReplayScript {
  static constexpr uintmax_t kMaxFileBytes = uintmax_t{64} << 20;
  static constexpr size_t kMaxReportedLines = 20;

  std::string file;
  std::vector<ReplayEvent> events;  // by frame; events of one frame keep their file order

  // Blank lines are skipped. Errors are appended to `errors` (past kMaxReportedLines bad lines,
  // one last entry without a line number counts the others); the events of good lines are kept.
  static ReplayScript Parse(std::string_view text, const std::string& file, std::vector<ReplayError>& errors);
  static ReplayScript Load(const std::string& path, std::vector<ReplayError>& errors);
};

}  // namespace tw::engine
