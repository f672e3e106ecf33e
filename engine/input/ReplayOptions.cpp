/*
 * Turns the replay options into a player and a recorder attached to the input. StartReplaySession
 * first loads and opens what was asked for while collecting errors, and touches the input only
 * once that list is known to be empty.
 */
#include "engine/input/ReplayOptions.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ReplayPlayer.h"
#include "engine/input/ReplayRecorder.h"

namespace tw::engine {
namespace {

// from_chars stops at the first character that is not part of the number, so the test on `end`
// refuses "720p". Leading spaces, a plus sign and values too big for int fail as well.
std::optional<int> Dimension(std::string_view s) {
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty() || v < 1 || v > 16384) return std::nullopt;
  return v;
}

}  // namespace

std::optional<glm::ivec2> ParseScreenSize(std::string_view text) {
  // Splits at the first x: "1280x720" gives 1280 and 720, while "1x2x3" leaves "2x3", which
  // Dimension refuses.
  size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  auto w = Dimension(text.substr(0, x));
  auto h = Dimension(text.substr(x + 1));
  if (!w || !h) return std::nullopt;
  return glm::ivec2(*w, *h);
}

ReplaySession StartReplaySession(Input& input, const ReplayOptions& options) {
  ReplaySession session;
  std::optional<glm::ivec2> screen;
  if (!options.screen.empty()) {
    screen = ParseScreenSize(options.screen);
    if (!screen) session.errors.push_back("--screen: expected WIDTHxHEIGHT such as 1280x720, got \"" + options.screen + "\"");
  }
  std::shared_ptr<ReplayPlayer> player;
  if (!options.replay_file.empty()) {
    std::vector<ReplayError> errors;
    ReplayScript script = ReplayScript::Load(options.replay_file, errors);
    for (const auto& e : errors) session.errors.push_back(e.ToString());
    if (errors.empty()) player = std::make_shared<ReplayPlayer>(std::move(script));
  }
  std::shared_ptr<ReplayRecorder> recorder;
  // Opening truncates the file, so it comes last and only when nothing has failed; a mistake in
  // the other options leaves an earlier recording intact.
  if (!options.record_file.empty() && session.errors.empty()) {
    std::string error;
    recorder = ReplayRecorder::Open(options.record_file, &error);
    if (!recorder) session.errors.push_back(error);
  }
  // The session goes back with errors only; a loaded player is dropped.
  if (!session.errors.empty()) return session;

  if (screen) input.SetScreenSize(*screen);
  if (player) {
    input.AddFeed(player);
    spdlog::info("replay: {} events from {}, the last on frame {}", player->script().events.size(),
                 options.replay_file, player->LastFrame());
  }
  if (recorder) {
    input.AddSink(recorder);
    spdlog::info("replay: recording the input to {}", options.record_file);
  }
  session.player = std::move(player);
  session.recorder = std::move(recorder);
  return session;
}

}  // namespace tw::engine
