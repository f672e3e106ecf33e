#pragma once
// A whole replay file, checked before a run starts: every bad line is reported with its line
// number, and a script with any error must not be played (a half-played bug report misleads).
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
  std::string file;
  std::vector<ReplayEvent> events;  // by frame; events of one frame keep their file order

  // Blank lines are skipped. Errors are appended to `errors`; the events of good lines are kept.
  static ReplayScript Parse(std::string_view text, const std::string& file, std::vector<ReplayError>& errors);
  static ReplayScript Load(const std::string& path, std::vector<ReplayError>& errors);
};

}  // namespace tw::engine
