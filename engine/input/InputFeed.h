#pragma once
#include <cstdint>

namespace tw::engine {

class Input;

// Something that plays device events into the input at the start of each frame (a replay).
class InputFeed {
 public:
  virtual ~InputFeed() = default;
  // Called before the frame's state is published; events applied here show in this frame.
  virtual void Feed(Input& input, int64_t frame) = 0;
};

}  // namespace tw::engine
