#pragma once
// The command line's side of replays: `--replay FILE`, `--record FILE` and `--screen WxH`.
// Everything is checked before the first frame, so a bad file stops the run before it starts
// (the program then exits with status 2).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace tw::engine {

class Input;
class ReplayPlayer;
class ReplayRecorder;

struct ReplayOptions {
  std::string replay_file;  // empty: no replay
  std::string record_file;  // empty: no recording
  std::string screen;       // "WxH"; empty: the window's size, or 1280x720 headless
};

// "1920x1080" as a size; none unless both are whole numbers from 1 to 16384.
std::optional<glm::ivec2> ParseScreenSize(std::string_view text);

struct ReplaySession {
  std::shared_ptr<ReplayPlayer> player;      // none without --replay
  std::shared_ptr<ReplayRecorder> recorder;  // none without --record
  std::vector<std::string> errors;           // each names the file (and line); non-empty: exit 2
  bool ok() const { return errors.empty(); }
};

// Loads the replay, opens the recording and sets the screen size of `input`; attaches nothing
// when anything is wrong.
ReplaySession StartReplaySession(Input& input, const ReplayOptions& options);

}  // namespace tw::engine
