/*
 * Reads a replay file into a list of events sorted by frame. Load checks the path and reads the
 * text within a size limit, then Parse splits it into lines for ParseReplayLine. Problems are
 * added to `errors` while good lines are still kept, so a caller must look at `errors` before
 * using the script.
 */
#include "engine/input/ReplayScript.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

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
  size_t bad = 0;
  size_t pos = 0;
  // For "a\nb" pos goes 0, 2, 4 and stops past the size of 3. After a final line break pos equals
  // the size, which gives one empty line that is skipped.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    // Counted before blank lines are skipped, so the numbers match those in a text editor.
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
    std::string reason;
    auto event = ParseReplayLine(line, &reason);
    if (!event) {
      // Bad lines past the limit are still counted, for the summary below.
      if (++bad <= kMaxReportedLines) errors.push_back({file, number, reason});
      continue;
    }
    event->line = number;
    script.events.push_back(*event);
  }
  if (bad > kMaxReportedLines) {
    const size_t rest = bad - kMaxReportedLines;
    errors.push_back({file, 0, fmt::format("{} more bad line{} not shown", rest, rest == 1 ? "" : "s")});
  }
  // ReplayPlayer stops at the first event of a later frame, so frames must ascend. The sort is
  // stable so that a press and release on one frame keep their order in the file.
  std::stable_sort(script.events.begin(), script.events.end(),
                   [](const ReplayEvent& a, const ReplayEvent& b) { return a.frame < b.frame; });
  return script;
}

ReplayScript ReplayScript::Load(const std::string& path, std::vector<ReplayError>& errors) {
  namespace fs = std::filesystem;
  auto fail = [&](std::string reason) {
    errors.push_back({path, 0, std::move(reason)});
    return ReplayScript{path, {}};
  };
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec || !fs::exists(status)) return fail("cannot open the replay file");
  if (fs::is_directory(status)) return fail("is a folder, not a replay file");
  // Reading a pipe or a device could wait forever or never reach an end.
  if (!fs::is_regular_file(status)) return fail("is not a regular file (a device or a pipe), not a replay file");
  const auto too_big = [] { return fmt::format("is larger than {} MiB, too large for a replay", kMaxFileBytes >> 20); };
  const uintmax_t size = fs::file_size(path, ec);
  if (!ec && size > kMaxFileBytes) return fail(too_big());

  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("cannot open the replay file");
  // The size said is not trusted: the file may grow while it is read.
  std::string text;
  if (!ec) text.reserve(static_cast<size_t>(size) + 1);
  char chunk[1 << 16];
  // Stops at the end of the file or once past the limit, so at most one 64 KiB chunk too many is
  // held.
  while (in && text.size() <= kMaxFileBytes) {
    in.read(chunk, sizeof chunk);
    text.append(chunk, static_cast<size_t>(in.gcount()));
  }
  // Tests bad() and not fail(), because the short read at the end of a file sets the fail bit as
  // well.
  if (in.bad()) return fail("cannot read the replay file");
  if (text.size() > kMaxFileBytes) return fail(too_big());
  return Parse(text, path, errors);
}

}  // namespace tw::engine
