// libFuzzer target for input replay files. Whatever the text, parsing ends in events and
// reasons; each event writes back to a line that reads as the same event; and a script played
// into the input records as itself, frame for frame, so a recording replays the run it came from.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string_view>

#include "engine/input/Input.h"
#include "engine/input/ReplayPlayer.h"
#include "engine/input/ReplayRecorder.h"
#include "engine/input/ReplayScript.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/JsonMutator.h"

using namespace tw::engine;

namespace {

// Playing costs a frame per frame of the script; longer ones are only parsed.
constexpr int64_t kMaxPlayedFrames = 20000;

bool SameEvents(const ReplayScript& a, const ReplayScript& b) {
  if (a.events.size() != b.events.size()) return false;
  for (size_t i = 0; i < a.events.size(); ++i)
    if (a.events[i].frame != b.events[i].frame || !(a.events[i].event == b.events[i].event)) return false;
  return true;
}

}  // namespace

TW_FUZZ_JSON_MUTATOR

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tw::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<ReplayError> errors;
  ReplayScript script = ReplayScript::Parse(text, "fuzz.jsonl", errors);
  // Every error names its line, but the count of the bad lines past the reported ones.
  for (size_t i = 0; i < errors.size(); ++i)
    if (errors[i].reason.empty() || (errors[i].line <= 0 && i + 1 != errors.size())) std::abort();
  if (!errors.empty() && errors.back().line <= 0 && errors.size() != ReplayScript::kMaxReportedLines + 1) std::abort();

  for (const ReplayEvent& e : script.events) {
    std::string error;
    auto again = ParseReplayLine(WriteReplayLine(e.frame, e.event), &error);
    if (!again || again->frame != e.frame || !(again->event == e.event)) std::abort();
  }

  auto player = std::make_shared<ReplayPlayer>(script);
  if (player->LastFrame() > kMaxPlayedFrames) return 0;
  auto* out = new std::ostringstream;
  auto recorder = std::make_shared<ReplayRecorder>(std::unique_ptr<std::ostream>(out));
  Input input;
  input.AddFeed(player);
  input.AddSink(recorder);
  while (!player->Finished()) input.OnFrameBegin();
  std::vector<ReplayError> replayed_errors;
  ReplayScript replayed = ReplayScript::Parse(out->str(), "recorded.jsonl", replayed_errors);
  if (!replayed_errors.empty() || !SameEvents(script, replayed)) std::abort();
  return 0;
}
