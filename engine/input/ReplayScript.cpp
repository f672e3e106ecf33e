#include "engine/input/ReplayScript.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace tw::engine {

std::string ReplayError::ToString() const {
  std::string where = file.empty() ? "replay" : file;
  if (line > 0) return fmt::format("{}:{}: {}", where, line, reason);
  return fmt::format("{}: {}", where, reason);
}

ReplayScript ReplayScript::Parse(std::string_view text, const std::string& file, std::vector<ReplayError>& errors) {
  ReplayScript script;
  script.file = file;
  int number = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
    std::string reason;
    auto event = ParseReplayLine(line, &reason);
    if (!event) {
      errors.push_back({file, number, reason});
      continue;
    }
    event->line = number;
    script.events.push_back(*event);
  }
  std::stable_sort(script.events.begin(), script.events.end(),
                   [](const ReplayEvent& a, const ReplayEvent& b) { return a.frame < b.frame; });
  return script;
}

ReplayScript ReplayScript::Load(const std::string& path, std::vector<ReplayError>& errors) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    errors.push_back({path, 0, "cannot open the replay file"});
    return {path, {}};
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    errors.push_back({path, 0, "cannot read the replay file"});
    return {path, {}};
  }
  return Parse(text.str(), path, errors);
}

}  // namespace tw::engine
