#pragma once
// One line of a replay file: a JSON object naming the frame it applies at and one device event.
//   {"frame": 10, "key": "W", "down": true}
//   {"frame": 12, "mouse": 0, "down": true, "x": 640, "y": 360}
//   {"frame": 13, "pointer": {"x": 700, "y": 300}}            (optional "dx", "dy": raw motion)
//   {"frame": 14, "scroll": -1}
//   {"frame": 15, "touch": 0, "phase": "began", "x": 100, "y": 600}
//   {"frame": 16, "pad": "a", "down": true}                     (optional "index": pad slot)
//   {"frame": 17, "pad_axis": "leftx", "value": 0.8}            (optional "index")
//   {"frame": 18, "text": "give bread"}                         (typed while text input is on)
//   {"frame": 18, "key": "Backspace", "down": true, "repeat": true}  (the keyboard's repeat)
//   {"frame": 20, "console": "give bread 3"}                    (a console command)
// docs/replays.md describes the format for the people who write these by hand.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/InputEvent.h"

namespace tw::engine {

// The longest typed text or console command a line may carry.
inline constexpr size_t kMaxReplayTextBytes = 1024;

struct ReplayEvent {
  int64_t frame = 0;
  InputEvent event;
  int line = 0;  // where it was read, 1-based; 0 when it was not read from a file
};

// The event on one line, or none with *error saying why.
std::optional<ReplayEvent> ParseReplayLine(std::string_view line, std::string* error);
// The line for an event, without the line break; ParseReplayLine reads it back unchanged.
std::string WriteReplayLine(int64_t frame, const InputEvent& event);

}  // namespace tw::engine
