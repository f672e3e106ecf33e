#pragma once
// Plays a replay script into the input: each event at the start of its frame.
#include <cstddef>

#include "engine/input/InputFeed.h"
#include "engine/input/ReplayScript.h"

namespace tw::engine {

class ReplayPlayer : public InputFeed {
 public:
  explicit ReplayPlayer(ReplayScript script) : script_(std::move(script)) {}

  void Feed(Input& input, int64_t frame) override;

  bool Finished() const { return next_ >= script_.events.size(); }
  // The frame of the last event; -1 for an empty script.
  int64_t LastFrame() const { return script_.events.empty() ? -1 : script_.events.back().frame; }
  const ReplayScript& script() const { return script_; }

 private:
  ReplayScript script_;
  size_t next_ = 0;
};

}  // namespace tw::engine
